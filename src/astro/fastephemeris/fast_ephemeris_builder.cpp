// Building the fast-ephemeris files: a chart every step of the years, once without and once with
// aberration, streamed into the record files; all three files take their place together at the end.
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/notify/modal_work.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/julian_time.hpp"
#include "platform/atomic_save.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qv {

namespace {

long double StepOf(double StepHours)
{
    return StepHours / 24.0L * OneDayJC;
}

} // namespace

std::int32_t FastEphemerisRecordCount(int FirstYear, int LastYear, double StepHours)
{
    if (FirstYear < FastEphemerisYearMin || LastYear > FastEphemerisYearMax || FirstYear >= LastYear ||
        !(StepHours > 0) || !std::isfinite(StepHours))
        return 0;
    const long double span = static_cast<long double>(JulianCenturies1900(LastYear, 1, 1, 0)) -
                             JulianCenturies1900(FirstYear, 1, 1, 0);
    // A span of whole steps counts them all, though its division may come out a hair below.
    const long double n = std::trunc(span / StepOf(StepHours) + 1e-9L) + 1;
    return n >= 4 && n <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(n) : 0;
}

bool BuildFastEphemeris(const std::filesystem::path& BaseName, int FirstYear, int LastYear, double StepHours,
                        const ChartComputeOptions& Options, const WorkMonitor& Monitor)
{
    TFastEphemHeader header;
    header.Count = FastEphemerisRecordCount(FirstYear, LastYear, StepHours);
    if (header.Count == 0) return false;
    header.StartT = JulianCenturies1900(FirstYear, 1, 1, 0);
    header.EndT = JulianCenturies1900(LastYear, 1, 1, 0);
    const std::int64_t count = header.Count;
    const long double spacing = (header.EndT - header.StartT) / (count - 1);

    platform::AtomicFileWriter headerFile(FastEphemHeaderFile(BaseName));
    std::string bytes(FastEphemHeaderSize, '\0');
    EncodeFastEphemHeader(header, reinterpret_cast<std::uint8_t*>(bytes.data()));
    headerFile.Write(bytes);

    // One record file: Tk = StartT + k (EndT - StartT) / (N - 1), the percent running from `base`
    // over half of the whole, the charts counted on from `done`. The records are made in batches,
    // the charts of a batch in parts side by side; the batch is then written, reported and polled
    // record by record as if each had just been made.
    const int parts = ParallelPartsAvailable();
    const std::int64_t batch = static_cast<std::int64_t>(parts) * 64;
    std::vector<std::uint8_t> made(static_cast<std::size_t>(batch) * FastEphemRecordSize);
    auto writeRecords = [&](int variant, int base, std::int64_t done, platform::AtomicFileWriter& file) {
        std::string block;
        block.reserve(100 * FastEphemRecordSize);
        for (std::int64_t k = 0; k < count; ++k) {
            const std::int64_t inBatch = k % batch;
            if (inBatch == 0) {
                const std::int64_t size = std::min(batch, count - k);
                const std::int64_t perPart = (size + parts - 1) / parts;
                RunParts(static_cast<int>((size + perPart - 1) / perPart), [&](int part) {
                    const std::int64_t from = part * perPart, to = std::min(size, from + perPart);
                    for (std::int64_t j = from; j < to; ++j) {
                        const double T = static_cast<double>(header.StartT + (k + j) * spacing);
                        EncodeFastEphemRecord(MakeFastEphemRecord(T, variant == 1, Options),
                                              made.data() + j * FastEphemRecordSize);
                    }
                });
            }
            block.append(reinterpret_cast<const char*>(made.data() + inBatch * FastEphemRecordSize),
                         FastEphemRecordSize);
            if (k % 100 == 99 || k == count - 1) {
                file.Write(block);
                block.clear();
                const std::int64_t percent = base + k * 50 / count;
                Monitor.Text(std::to_string(percent) + "%  done (" + std::to_string(done + k) + " charts)");
                Monitor.Progress(static_cast<double>(done + k + 1) / static_cast<double>(2 * count));
            }
            if (Monitor.BreakRequested()) return false;
        }
        return true;
    };
    platform::AtomicFileWriter plain(FastEphemRecordFile(BaseName, 0));
    if (!writeRecords(0, 0, 0, plain)) return false;
    platform::AtomicFileWriter aberrated(FastEphemRecordFile(BaseName, 1));
    if (!writeRecords(1, 50, count, aberrated)) return false;
    plain.Commit();
    aberrated.Commit();
    headerFile.Commit();
    return true;
}

bool RebuildFastEphemeris()
{
    ModalWorkWindow window;
    window.Caption = "Fast Ephemeris";
    window.Lines = {"Wait while the program calculates fast ephemeris",
                    "It performs these calculations only once"};
    window.CanBreak = true;
    window.DoneMessage = "The fast ephemeris has been created!";
    // The files, years, step and computation options as the build starts (the work runs on another
    // thread).
    const std::filesystem::path base = FastEphemerisBaseName();
    const FastEphemerisSettings settings = FastEphemerisOptions();
    const ChartComputeOptions options = ProgramChartComputeOptions();
    const bool built = RunModalWork(window, [&base, &settings, &options](const WorkMonitor& monitor) {
        return BuildFastEphemeris(base, settings.FirstYear, settings.LastYear, settings.StepHours, options,
                                  monitor);
    });
    if (built) GlobalCompactEphem().Reset();
    return built;
}

} // namespace qv
