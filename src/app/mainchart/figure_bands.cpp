#include "app/mainchart/figure_bands.hpp"

#include "core/parallel/parallel_parts.hpp"
#include "platform/canvas/canvas.hpp"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace qv {

namespace {

// The image the canvas paints straight into, or nullptr when bands cannot share it.
QImage* BandableImage(platform::Canvas& Canvas)
{
    QPainter& p = Canvas.Painter();
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || !p.isActive()) return nullptr;
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->systemClip().isEmpty()) return nullptr;
    if (p.hasClipping() || p.opacity() != 1.0 || p.deviceTransform().type() != QTransform::TxNone)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

} // namespace

namespace {

// Band K of N's canvas over the same pixels (the painter writes into the buffer it began with),
// from Source's state (whose pen position must be settled when bands are made on other threads).
struct TBandCanvas
{
    std::unique_ptr<QImage> View;
    std::unique_ptr<platform::Canvas> Canvas;
    std::pair<int, int> Rows;

    TBandCanvas(platform::Canvas& Source, QImage& Image, int K, int N)
    {
        const int h = Image.height();
        View = std::make_unique<QImage>(const_cast<uchar*>(Image.constBits()), Image.width(), h,
                                        Image.bytesPerLine(), Image.format());
        View->setDotsPerMeterX(Image.dotsPerMeterX());
        View->setDotsPerMeterY(Image.dotsPerMeterY());
        Canvas = std::make_unique<platform::Canvas>(View.get());
        Canvas->TakeStateOf(Source);
        const int top = static_cast<int>(static_cast<long long>(h) * K / N);
        const int bottom = static_cast<int>(static_cast<long long>(h) * (K + 1) / N);
        Canvas->SetDrawingLimit(QRect(0, top, Image.width(), bottom - top));
        Rows = {top, bottom - 1};
    }
    TBandCanvas(const TBandCanvas&) = delete;
    TBandCanvas& operator=(const TBandCanvas&) = delete;
};

// Calls[First, End) recorded on C (into Record) from the canvas's state now, up to the first call
// that cannot be recorded; the exception of a call ends them.
std::exception_ptr RecordCalls(platform::Canvas& C, const platform::DrawingRecord& Record,
                               const std::vector<TFigureCall>& Calls, const TFigureDraw& Draw, int First,
                               int End)
{
    try {
        for (int i = First; i < End; ++i) {
            const TFigureCall& c = Calls[static_cast<std::size_t>(i)];
            Draw(*c.Figure, C, *c.Pass);
            if (!Record.Complete()) break;
        }
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

// Counts a part of Count begun and, when it goes, ended; the calling thread's part then waits for
// the others once every part is taken (they end within microseconds of each other, sooner than a
// sleeping caller would wake when the last of them ends).
struct TPartEnd
{
    std::atomic<int>& Begun;
    std::atomic<int>& Ended;
    int Count;
    std::thread::id Caller;
    TPartEnd(std::atomic<int>& B, std::atomic<int>& E, int N, std::thread::id C)
        : Begun(B), Ended(E), Count(N), Caller(C)
    {
        Begun.fetch_add(1, std::memory_order_acq_rel);
    }
    ~TPartEnd()
    {
        const int ended = Ended.fetch_add(1, std::memory_order_acq_rel) + 1;
        if (ended == Count || std::this_thread::get_id() != Caller) return;
        while (Begun.load(std::memory_order_acquire) == Count &&
               Ended.load(std::memory_order_acquire) < Count)
            std::this_thread::yield();
    }
    TPartEnd(const TPartEnd&) = delete;
    TPartEnd& operator=(const TPartEnd&) = delete;
};

// One run of the calls recorded by a part of its own.
struct TRecordedRun
{
    int First = 0, End = 0;
    // The state the call before the run leaves when drawn from the canvas's state before the
    // calls (Guessed: drawn without an exception): the run was recorded from it.
    bool Guessed = false;
    platform::DrawingState From;
    platform::DrawingState Left; // as the run's last call leaves the canvas
    std::exception_ptr Failure;
};

// The calls recorded in runs, each by a part of its own on a canvas of its own over the caller's
// painter, and replayed in N bands, all in one pass of the parts: the runs first, then the bands,
// each band replaying every run's record in order once all are recorded.
// A run starts from the state the run before it left the last time as many calls were recorded in
// as many runs, else from the state the call before it leaves when drawn from the canvas's state
// before the calls; where that is not the state the run before it leaves now, the run is recorded
// again from that one, so that the runs record what one canvas records. False (the canvas as it was, nothing
// drawn) when a call could not be recorded. An exception of a call is thrown again once the calls
// before it are drawn.
bool RecordAndReplay(platform::Canvas& Canvas, QImage& Image, const std::vector<TFigureCall>& Calls,
                     const TFigureDraw& Draw, int N)
{
    QPainter& p = Canvas.Painter();
    if (p.testRenderHint(QPainter::Antialiasing) ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const int calls = static_cast<int>(Calls.size());
    // Runs of five calls: a run starts where the run before it left the canvas the last time (below),
    // so the runs record at once, the calling thread taking the runs that no worker has come for.
    const int R = std::clamp(calls / 5, 1, N);
    // Kept from frame to frame (their storage grows once).
    // (Named through a reference: the parts' threads must use this thread's records.)
    static thread_local std::vector<platform::DrawingRecord> kept;
    std::vector<platform::DrawingRecord>& records = kept;
    if (static_cast<int>(records.size()) < R) records.resize(static_cast<std::size_t>(R));
    std::vector<TRecordedRun> runs(static_cast<std::size_t>(R));
    for (int k = 0; k < R; ++k) {
        runs[static_cast<std::size_t>(k)].First = static_cast<int>(static_cast<long long>(calls) * k / R);
        runs[static_cast<std::size_t>(k)].End = static_cast<int>(static_cast<long long>(calls) * (k + 1) / R);
    }
    const platform::DrawingState before = Canvas.State();
    // The states the runs started from the last time as many calls were recorded in as many runs
    // (each where the run before it left the canvas): a run starts from its state then at once,
    // else from the state the run before it leaves when drawn from the state before the calls.
    static thread_local std::vector<platform::DrawingState> keptStarts;
    static thread_local int keptCalls = -1;
    std::vector<platform::DrawingState>& starts = keptStarts;
    const bool hinted = keptCalls == calls && static_cast<int>(starts.size()) == R;
    // Records run K on a canvas of its own from state From.
    const auto record = [&](int K, const platform::DrawingState* From) {
        TRecordedRun& run = runs[static_cast<std::size_t>(K)];
        platform::DrawingRecord& r = records[static_cast<std::size_t>(K)];
        r.Clear();
        platform::Canvas c(&p);
        c.StartRecording(&r);
        if (!From && K > 0 && hinted) {
            // Most likely where the run before it leaves the canvas now, as it did the last time.
            run.From = starts[static_cast<std::size_t>(K)];
            run.Guessed = true;
            c.SetState(run.From);
        } else {
            c.SetState(From ? *From : before);
            if (!From && K > 0) {
                run.Guessed =
                    !RecordCalls(c, r, Calls, Draw, runs[static_cast<std::size_t>(K - 1)].First, run.First);
                run.From = c.State();
                r.Clear();
            }
        }
        run.Failure = RecordCalls(c, r, Calls, Draw, run.First, run.End);
        run.Left = c.State();
        // The caller's painter keeps its clip (it is the caller's canvas that takes the last state).
        c.ClearClipRect();
        c.StartRecording(nullptr);
    };
    // Set by the part that records last: the runs that are drawn (none when a call could not be
    // recorded), the canvas's state after them and the exception that ended them.
    int used = 0;
    platform::DrawingState after;
    std::exception_ptr failure;
    const auto join = [&] {
        for (int k = 0; k < R; ++k) {
            TRecordedRun& run = runs[static_cast<std::size_t>(k)];
            if (k > 0 && (!run.Guessed || !(run.From == after))) {
                const platform::DrawingState from = after;
                record(k, &from);
            }
            if (!records[static_cast<std::size_t>(k)].Complete()) {
                used = 0;
                return;
            }
            used = k + 1;
            after = run.Left;
            failure = run.Failure;
            if (failure) return;
        }
    };
    // The bands' rows, set by the part that records last: an even share of the replays' work each.
    std::vector<std::pair<int, int>> rows;
    const auto share = [&] {
        const int h = Image.height();
        std::vector<double> load(static_cast<std::size_t>(h) + 1, 0.0);
        for (int r = 0; r < used; ++r)
            records[static_cast<std::size_t>(r)].AddReplayLoad(load);
        double total = 0;
        for (int y = 0; y < h; ++y) {
            if (y > 0) load[static_cast<std::size_t>(y)] += load[static_cast<std::size_t>(y) - 1];
            total += load[static_cast<std::size_t>(y)];
        }
        rows.assign(static_cast<std::size_t>(N), {});
        int top = 0;
        double sum = 0;
        for (int b = 0, y = 0; b < N; ++b) {
            // At least a row for each band left.
            const int last = h - (N - b);
            int bottom = top;
            if (b == N - 1)
                bottom = h - 1;
            else {
                const double until = total * (b + 1) / N;
                for (; y <= last; ++y) {
                    sum += load[static_cast<std::size_t>(y)];
                    if (sum >= until || y == last) break;
                }
                bottom = std::max(top, std::min(y, last));
                y = bottom + 1;
            }
            rows[static_cast<std::size_t>(b)] = {top, bottom};
            top = bottom + 1;
        }
    };
    std::atomic<int> recorded{0};
    std::atomic<bool> joined{false};
    std::atomic<int> begun{0}, ended{0};
    const std::thread::id caller = std::this_thread::get_id();
    // The bands' canvases are made on the parts' threads, from the canvas's state as it is.
    Canvas.PenPos();
    // The first R parts record the runs (the calling thread's, awake already, the first of them)
    // and the rest replay them in the bands, each making its band's canvas meanwhile; a band's
    // part waits for the records, all of whose parts were taken before it.
    std::exception_ptr replayFailure;
    try {
        RunParts(R + N, [&](int k) {
            const TPartEnd end{begun, ended, R + N, caller};
            if (k < R) {
                try {
                    record(k, nullptr);
                } catch (...) {
                    // Only the records' storage can fail here: none is drawn.
                    runs[static_cast<std::size_t>(k)].Guessed = false;
                    records[static_cast<std::size_t>(k)].Fail();
                }
                if (recorded.fetch_add(1, std::memory_order_acq_rel) + 1 == R) {
                    try {
                        join();
                        if (used > 0) share();
                    } catch (...) {
                        used = 0;
                    }
                    joined.store(true, std::memory_order_release);
                }
                return;
            }
            const int band = k - R;
            TBandCanvas b(Canvas, Image, band, N);
            while (!joined.load(std::memory_order_acquire))
                std::this_thread::yield();
            if (used == 0) return;
            std::pair<int, int> at = b.Rows;
            if (!rows.empty() && rows[static_cast<std::size_t>(band)] != at) {
                at = rows[static_cast<std::size_t>(band)];
                b.Canvas->SetDrawingLimit(QRect(0, at.first, Image.width(), at.second - at.first + 1));
            }
            for (int r = 0; r < used; ++r)
                records[static_cast<std::size_t>(r)].Replay(*b.Canvas, at.first, at.second);
        });
    } catch (...) {
        replayFailure = std::current_exception();
    }
    keptCalls = -1;
    if (used == R && !failure) {
        // Each run's start: where the run before it left the canvas.
        starts.resize(static_cast<std::size_t>(R));
        starts[0] = before;
        for (int k = 1; k < R; ++k)
            starts[static_cast<std::size_t>(k)] = runs[static_cast<std::size_t>(k) - 1].Left;
        keptCalls = calls;
    }
    if (used == 0 && !replayFailure) {
        Canvas.SetState(before);
        return false;
    }
    Canvas.SetState(used == 0 ? before : after);
    if (replayFailure) std::rethrow_exception(replayFailure);
    if (failure) std::rethrow_exception(failure);
    return true;
}

} // namespace

bool DrawFiguresInBands(platform::Canvas& Canvas, const std::vector<TFigureCall>& Calls,
                        const TFigureDraw& Draw, const TFigurePrepare& Prepare, int Bands, int MinCalls,
                        bool Record)
{
    if (!Draw || static_cast<int>(Calls.size()) < MinCalls) return false;
    QImage* image = BandableImage(Canvas);
    if (!image) return false;
    const int h = image->height();
    const int calls = static_cast<int>(Calls.size());
    // Recorded calls: a band for every few figures, at most 16 (a band replays only what reaches its
    // rows, its cost nearly all pixel work); drawn in every band: a band for every few dozen figures,
    // at most 8 (each band works out the geometry of every figure); each band at least 32 rows.
    const int perBand = Record ? RecordedCallsPerBand : 24;
    const int most = Record ? 16 : 8;
    const int n = Bands > 0 ? Bands : std::min({ParallelPartsAvailable(), most, calls / perBand, h / 32});
    if (n < 2 || n > h) return false;
    std::exception_ptr failure;
    if (Prepare) {
        try {
            for (const TFigureCall& c : Calls)
                Prepare(*c.Figure, *c.Pass, true);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    bool recorded = false;
    if (!failure && Record) try {
            recorded = RecordAndReplay(Canvas, *image, Calls, Draw, n);
        } catch (...) {
            failure = std::current_exception();
            recorded = true;
        }
    if (!failure && !recorded) {
        std::vector<std::unique_ptr<TBandCanvas>> bands;
        for (int k = 0; k < n; ++k)
            bands.push_back(std::make_unique<TBandCanvas>(Canvas, *image, k, n));
        try {
            RunParts(n, [&](int k) {
                platform::Canvas& c = *bands[static_cast<std::size_t>(k)]->Canvas;
                for (const TFigureCall& call : Calls)
                    Draw(*call.Figure, c, *call.Pass);
            });
        } catch (...) {
            failure = std::current_exception();
        }
        // Every band drew the same calls: the first band's canvas ends as one canvas would.
        Canvas.TakeStateOf(*bands.front()->Canvas);
    }
    if (Prepare)
        for (const TFigureCall& c : Calls)
            Prepare(*c.Figure, *c.Pass, false);
    if (failure) std::rethrow_exception(failure);
    return true;
}

} // namespace qv
