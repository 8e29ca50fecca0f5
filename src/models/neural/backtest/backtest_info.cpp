#include "models/neural/backtest/backtest_info.hpp"

#include "core/base/short_string.hpp"
#include "core/binary/little_endian.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/settings_records.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_bytes.hpp"
#include "platform/file_error.hpp"
#include "platform/local_clock.hpp"
#include "platform/pending_events.hpp"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

constexpr const char* kSection = "BT_OPTIONS";
constexpr char kSnapshotSeparator = '\x01';
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Int(std::int64_t Value)
{
    return std::to_string(Value);
}

std::string Compact(double Value)
{
    return FloatToCompactText(false, Value);
}

// The ";"-words of a record text, counted from 1; runs of ";" count as one.
class TextFieldsReader
{
public:
    explicit TextFieldsReader(std::string_view Text) : words_(TextWords(Text, MakeCharSet(";"))) {}
    bool Has(int N) const { return N >= 1 && N <= static_cast<int>(words_.size()); }
    std::string_view Word(int N) const
    {
        return Has(N) ? words_[static_cast<std::size_t>(N - 1)] : std::string_view{};
    }
    // A field that must be a number.
    std::int32_t Required(int N) const
    {
        std::int32_t value = 0;
        if (!TextToIntOk(TrimShort(Word(N)), value))
            throw BackTestTextError("field " + Int(N) + " (\"" + std::string(Word(N)) +
                                    "\") is not a number");
        return value;
    }
    std::int32_t Optional(int N, std::int32_t Default) const
    {
        std::int32_t value = 0;
        return Has(N) && TextToIntOk(TrimShort(Word(N)), value) ? value : Default;
    }
    double OptionalReal(int N, double Default) const
    {
        double value = Default;
        if (Has(N)) TextToFloatTry(TrimShort(Word(N)), value, Default);
        return value;
    }

private:
    std::vector<std::string_view> words_;
};

std::string BeforeAt(std::string_view Name)
{
    return std::string(Name.substr(0, Name.find('@')));
}

void PutDouble(double Value, std::string& Out)
{
    std::uint8_t b[8];
    PutDoubleLE(Value, b);
    Out.append(reinterpret_cast<const char*>(b), 8);
}

void PutInt32(std::int32_t Value, std::string& Out)
{
    std::uint8_t b[4];
    PutInt32LE(Value, b);
    Out.append(reinterpret_cast<const char*>(b), 4);
}

} // namespace

// ---------------------------------------------------------------------------------------------------

void SaveTrainingSettings(TTrainingSettingsSnapshot& Snapshot)
{
    Snapshot.NNWeightVariance = NeuralNetRandomWeightsVariance;
    Snapshot.LinearWeightVariance = LinearModelRandomWeightsVariance;
    Snapshot.NNLearningRate = NeuralSettings().LearningRate;
    Snapshot.NNMomentum = NeuralSettings().Momentum;
    Snapshot.ResultRedraws = NeuralSettings().ResultRedraws;
    Snapshot.TradeSignalBars = NeuralSettings().TradeSignalBars;
}

void RestoreTrainingSettings(const TTrainingSettingsSnapshot& Snapshot)
{
    NeuralNetRandomWeightsVariance = Snapshot.NNWeightVariance;
    LinearModelRandomWeightsVariance = Snapshot.LinearWeightVariance;
    NeuralSettings().LearningRate = Snapshot.NNLearningRate;
    NeuralSettings().Momentum = Snapshot.NNMomentum;
    NeuralSettings().ResultRedraws = Snapshot.ResultRedraws;
    NeuralSettings().TradeSignalBars = Snapshot.TradeSignalBars;
}

std::string SettingsSnapshotToText(const TTrainingSettingsSnapshot& Snapshot)
{
    const std::string s(1, kSnapshotSeparator);
    return FloatToFixedText(15, 7, Snapshot.NNWeightVariance) + s +
           FloatToFixedText(15, 7, Snapshot.LinearWeightVariance) + s +
           FloatToFixedText(15, 7, Snapshot.NNLearningRate) + s +
           FloatToFixedText(15, 7, Snapshot.NNMomentum) + s + "EMPTY" + s + Int(Snapshot.ResultRedraws) + s +
           Int(Snapshot.TradeSignalBars);
}

void SettingsSnapshotFromText(TTrainingSettingsSnapshot& Snapshot, std::string_view Text)
{
    SaveTrainingSettings(Snapshot);
    const std::vector<std::string_view> f = TextWords(Text, MakeCharSet(std::string(1, kSnapshotSeparator)));
    auto real = [&](std::size_t n, double& value) {
        if (n <= f.size()) TextToFloatTry(TrimShort(f[n - 1]), value, value);
    };
    auto integer = [&](std::size_t n, std::int32_t& value) {
        std::int32_t v = 0;
        if (n <= f.size() && TextToIntOk(TrimShort(f[n - 1]), v)) value = v;
    };
    real(1, Snapshot.NNWeightVariance);
    real(2, Snapshot.LinearWeightVariance);
    real(3, Snapshot.NNLearningRate);
    real(4, Snapshot.NNMomentum);
    integer(6, Snapshot.ResultRedraws);
    integer(7, Snapshot.TradeSignalBars);
}

// ---------------------------------------------------------------------------------------------------

void TBT_Model_Info::SetModelSmoothing(double Value)
{
    Smoothing = Value;
    SpectrumCalcOptions.IntervalCycles = Value;
    SpectrumModelOptions.ProjectionCycles = Value;
}

void TBT_Model_Info::SetModelBars(std::int32_t Value)
{
    Bars = Value;
    SpectrumCalcOptions.IntervalBars = Value;
}

void TBT_Model_Info::SetModelHidden(std::int32_t Value)
{
    Hidden = Value;
}

std::string ModelInfoToText(const TBT_Model_Info& M)
{
    return M.Name + ";" + Int(M.IntervalKind) + ";" + Int(M.Bars) + ";" + Int(M.TrainLength) + ";" +
           Int(M.Hidden) + ";" + Int(M.ModelKind) + ";" + Int(M.ContinueLength) + ";" + Compact(M.Smoothing) +
           ";" + FixedCycleOptionsToText(M.SpectrumCalcOptions) + ";" +
           AstroCycleCriteriaToText(M.SpectrumModelOptions) + ";" + Int(M.ContinueBars) + ";" +
           Int(M.LengthUnit);
}

TBT_Model_Info ModelInfoFromText(std::string_view Text)
{
    const TextFieldsReader f(Text);
    TBT_Model_Info m;
    m.Name = std::string(f.Word(1));
    m.IntervalKind = f.Required(2);
    m.Bars = f.Required(3);
    m.TrainLength = f.Required(4);
    m.Hidden = f.Required(5);
    m.ModelKind = f.Required(6);
    m.ContinueLength = f.Required(7);
    m.Smoothing = f.OptionalReal(8, 5.0);
    m.SpectrumCalcOptions = CurrentAnalysisStyle.FixedCycles;
    m.SpectrumModelOptions = CurrentAnalysisStyle.AstroCriteria;
    if (f.Has(9)) FixedCycleOptionsFromText(m.SpectrumCalcOptions, f.Word(9));
    if (f.Has(10)) AstroCycleCriteriaFromText(m.SpectrumModelOptions, f.Word(10));
    m.ContinueBars = f.Optional(11, m.Bars);
    m.LengthUnit = f.Optional(12, 0);
    return m;
}

std::string TestInfoToText(const TBT_Test_Info& T)
{
    return Int(T.Kind) + ";" + Int(T.Horizon) + ";" + Int(T.Method) + ";" + Int(T.Signals) + ";" +
           Compact(T.Swing) + ";" + Int(T.ExcludeFirstBar) + ";" + Int(T.Inversion) + ";" + Int(T.Window) +
           ";" + Int(T.With);
}

TBT_Test_Info TestInfoFromText(std::string_view Text)
{
    const TextFieldsReader f(Text);
    TBT_Test_Info t;
    t.Kind = f.Required(1);
    t.Horizon = f.Required(2);
    t.Method = f.Optional(3, 0);
    t.Signals = f.Optional(4, 0);
    t.Swing = f.OptionalReal(5, 10.0);
    t.ExcludeFirstBar = f.Optional(6, 0);
    t.Inversion = f.Optional(7, 0);
    t.Window = f.Optional(8, 10);
    t.With = f.Optional(9, 0);
    return t;
}

std::string DirectionMethodName(std::int32_t Method)
{
    static const char* const names[] = {"PMD (Primary moving direction)  ",
                                        "CD (Close direction)  ",
                                        "IAD (Interval average direction)  ",
                                        "LRD (Linear regression direction)  ",
                                        "PMD(Close) ",
                                        "PMD(Linear Regression) ",
                                        "CDR (Close direction reconstr.)"};
    return Method >= 0 && Method < 7 ? names[Method] : std::string{};
}

bool IsSpectralNNModel(const TBT_Model_Info& Model)
{
    return BeforeAt(Model.Name) == SpectralNNModelName;
}

bool IsAstroNNModel(const TBT_Model_Info& Model)
{
    return BeforeAt(Model.Name) == AstroNNModelName;
}

bool IsBuiltinNNModel(const TBT_Model_Info& Model)
{
    return IsSpectralNNModel(Model) || IsAstroNNModel(Model);
}

bool IsPlainModelFileName(std::string_view Name)
{
    if (Name.empty() || Name == "." || Name == "..") return false;
    if (Name.find_first_of("/\\:") != std::string_view::npos) return false;
    if (Name.find("..") != std::string_view::npos) return false;
    return std::none_of(Name.begin(), Name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

// ---------------------------------------------------------------------------------------------------

bool TBack_Testing_Info_Filter::Accepts(double Moment) const
{
    if (Moment == EmptyValue || Page != PageTime) return true;
    int year = 0, month = 0, day = 0;
    double hour = 0.0, time = 0.0;
    CalendarFromJulian(year, month, day, Moment, hour, time);
    return ExcludedHours.FindInterval(hour) < 0;
}

// ---------------------------------------------------------------------------------------------------

std::string BackTestNameStamp()
{
    const platform::LocalClockTime now = platform::LocalTimeNow();
    // "_" between the date and the time, where a blank would be dropped from the report's file
    // name and glue the year to the hour ("20079_7").
    return Int(now.Day) + "_" + kMonths[std::clamp(now.Month, 1, 12) - 1] + "_" + Int(now.Year) + "_" +
           Int(now.Hour) + "_" + Int(now.Minute);
}

std::filesystem::path BackTestResultsFile(const std::filesystem::path& ScenarioFile)
{
    std::filesystem::path p = ScenarioFile;
    return p.replace_extension(BTResultsExtension);
}

TBack_Testing_Info::TBack_Testing_Info(NoStamp)
{
    SaveTrainingSettings(GeneralOptions);
}

TBack_Testing_Info::TBack_Testing_Info() : TBack_Testing_Info(NoStamp{})
{
    const std::string stamp = BackTestNameStamp();
    BackTestOptions().ReportName = CutToCapacity("report_" + stamp, BTFileNameCapacity);
    BackTestOptions().BackupName = CutToCapacity("backup_" + stamp, BTFileNameCapacity);
}

void TBack_Testing_Info::Clear()
{
    ClearOutputs();
    ClearModels();
    ClearCriteria();
    About.clear();
    FileName.clear();
}

void TBack_Testing_Info::ClearOutputs()
{
    Outputs.clear();
}

void TBack_Testing_Info::ClearModels()
{
    Models.clear();
}

void TBack_Testing_Info::ClearCriteria()
{
    Criteria.clear();
}

void TBack_Testing_Info::AllocateResults()
{
    const std::size_t m = Models.size(), o = Outputs.size(), c = Criteria.size();
    const std::size_t s = static_cast<std::size_t>(std::max(IncrementLBCTimes, 0));
    const TBTOutcome empty{EmptyValue, EmptyValue};
    Values.Allocate({m + 5, o + 3, 2, s + 32, c + 5}, empty);
    SpareValues.Allocate({m + 5, o + 3, 2, s + 32, c + 5}, empty);
    Marks.Allocate({m + 5, o + 3, 2, s + 32, c + 5}, 0);
    Scores.Allocate({m + 5, o + 3, 2, c + 5}, TBT_Score{});
    StepTexts.assign(s + 2, std::string{});
    StepMoments.assign(s + 2, EmptyValue);
    SpareMoments.assign(s + 2, EmptyValue);
    StepCloses.assign(s + 2, EmptyValue);
}

bool TBack_Testing_Info::IsEmpty() const
{
    return Models.empty() || Outputs.empty() || Criteria.empty() || IncrementLBCTimes + 1 == 0;
}

bool TBack_Testing_Info::HasNeuralModel() const
{
    return std::any_of(Models.begin(), Models.end(),
                       [](const TBT_Model_Info& m) { return m.ModelKind == 0 || m.ModelKind == 1; });
}

std::uintmax_t TBack_Testing_Info::ResultsFileSize() const
{
    const std::uintmax_t m = Models.size(), o = Outputs.size(), c = Criteria.size();
    const std::uintmax_t steps = static_cast<std::uintmax_t>(std::max(IncrementLBCTimes, 0)) + 1;
    return m * o * 2 * steps * c * 20 + m * o * 2 * c * BTScoreFileSize +
           steps * (BTStepTextCapacity + 1 + 8);
}

// ---------------------------------------------------------------------------------------------------
// Files.

std::string TBack_Testing_Info::ResultsToBytes() const
{
    const int m = ModelCount(), o = OutputCount(), c = CriteriaCount(), s = std::max(IncrementLBCTimes, 0);
    std::string out;
    out.reserve(static_cast<std::size_t>(ResultsFileSize()));
    auto cells = [&](auto&& f) {
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < o; ++j)
                for (int k = 0; k < 2; ++k)
                    for (int l = 0; l <= s; ++l)
                        for (int n = 0; n < c; ++n)
                            f(i, j, k, l, n);
    };
    cells([&](int i, int j, int k, int l, int n) {
        PutDouble(Values(i, j, k, l, n).first, out);
        PutDouble(Values(i, j, k, l, n).second, out);
    });
    cells([&](int i, int j, int k, int l, int n) { PutInt32(Marks(i, j, k, l, n), out); });
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < o; ++j)
            for (int k = 0; k < 2; ++k)
                for (int n = 0; n < c; ++n) {
                    const TBT_Score& sc = Scores(i, j, k, n);
                    PutInt32(sc.Right, out);
                    PutInt32(sc.Wrong, out);
                    PutDouble(sc.ChiSq, out);
                    PutDouble(sc.Average, out);
                    PutDouble(sc.Average2, out);
                    PutInt32(sc.Best, out);
                }
    for (int l = 0; l <= s; ++l) {
        const std::string text = CutToCapacity(StepTexts.at(static_cast<std::size_t>(l)), BTStepTextCapacity);
        out += static_cast<char>(text.size());
        out += text;
        out.append(BTStepTextCapacity - text.size(), '\0');
    }
    for (int l = 0; l <= s; ++l)
        PutDouble(StepMoments.at(static_cast<std::size_t>(l)), out);
    return out;
}

std::size_t TBack_Testing_Info::ResultsStepBytes() const
{
    const std::size_t m = Models.size(), o = Outputs.size(), c = Criteria.size();
    return m * o * 2 * c * (16 + 4) + (Version >= 3 ? BTStepTextCapacity + 1 + 8 : 0);
}

bool TBack_Testing_Info::ResultsFit(std::size_t Size, const std::string& File, std::string& Message) const
{
    const std::size_t m = Models.size(), o = Outputs.size(), c = Criteria.size();
    const std::size_t steps = static_cast<std::size_t>(std::max(IncrementLBCTimes, 0)) + 1;
    const std::size_t cellCount = m * o * 2 * steps * c;
    struct Block
    {
        const char* what;
        std::size_t size;
    };
    std::vector<Block> blocks = {{"1 (outcomes)", cellCount * 16},
                                 {"2 (progress marks)", cellCount * 4},
                                 {"3 (scores)", m * o * 2 * c * BTScoreFileSize}};
    if (Version >= 3) {
        blocks.push_back({"4 (step labels)", steps * (BTStepTextCapacity + 1)});
        blocks.push_back({"5 (step moments)", steps * 8});
    }
    std::size_t need = 0;
    for (const Block& b : blocks) {
        need += b.size;
        if (Size < need) {
            Message = "The results file \"" + File + "\" is too short: block " + b.what + " needs " +
                      Int(need) + " bytes, the file has " + Int(Size) + "; the scenario stays as it was.";
            return false;
        }
    }
    return true;
}

bool TBack_Testing_Info::ResultsFromBytes(const std::string& Bytes, const std::string& File,
                                          std::string& Message)
{
    if (!ResultsFit(Bytes.size(), File, Message)) return false;
    const std::size_t m = Models.size(), o = Outputs.size(), c = Criteria.size();
    const std::size_t steps = static_cast<std::size_t>(std::max(IncrementLBCTimes, 0)) + 1;
    const auto* p = reinterpret_cast<const std::uint8_t*>(Bytes.data());
    auto cells = [&](auto&& f) {
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = 0; j < o; ++j)
                for (std::size_t k = 0; k < 2; ++k)
                    for (std::size_t l = 0; l < steps; ++l)
                        for (std::size_t n = 0; n < c; ++n)
                            f(i, j, k, l, n);
    };
    cells([&](std::size_t i, std::size_t j, std::size_t k, std::size_t l, std::size_t n) {
        Values(i, j, k, l, n) = TBTOutcome(GetDoubleLE(p), GetDoubleLE(p + 8));
        p += 16;
    });
    cells([&](std::size_t i, std::size_t j, std::size_t k, std::size_t l, std::size_t n) {
        Marks(i, j, k, l, n) = GetInt32LE(p);
        p += 4;
    });
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < o; ++j)
            for (std::size_t k = 0; k < 2; ++k)
                for (std::size_t n = 0; n < c; ++n) {
                    TBT_Score& sc = Scores(i, j, k, n);
                    sc.Right = GetInt32LE(p);
                    sc.Wrong = GetInt32LE(p + 4);
                    sc.ChiSq = GetDoubleLE(p + 8);
                    sc.Average = GetDoubleLE(p + 16);
                    sc.Average2 = GetDoubleLE(p + 24);
                    sc.Best = GetInt32LE(p + 32);
                    p += BTScoreFileSize;
                }
    if (Version >= 3) {
        for (std::size_t l = 0; l < steps; ++l) {
            const std::size_t length = std::min<std::size_t>(p[0], BTStepTextCapacity);
            StepTexts[l] = std::string(reinterpret_cast<const char*>(p + 1), length);
            p += BTStepTextCapacity + 1;
        }
        for (std::size_t l = 0; l < steps; ++l) {
            StepMoments[l] = GetDoubleLE(p);
            p += 8;
        }
    }
    return true;
}

bool TBack_Testing_Info::SaveToFile(const std::string& File, bool WithResults, std::string& Message)
{
    Message.clear();
    // A model definition is one ";"-separated text read back by field number, runs of ";" as one:
    // a name that is empty or holds ";" would shift every field after it.
    for (const TBT_Model_Info& m : Models)
        if (m.Name.empty() || m.Name.find(';') != std::string::npos) {
            Message = "The back-testing scenario \"" + File + "\" cannot be saved: the model name \"" +
                      m.Name + "\" " + (m.Name.empty() ? "is empty" : "holds \";\"") +
                      ", which a scenario cannot keep; rename the model file. Nothing was saved.";
            return false;
        }
    try {
        const bool results = WithResults && Values.Allocated();
        std::string bytes;
        if (results) bytes = ResultsToBytes();
        const std::filesystem::path onDisk = TSpecIniFile::ResolveFileName(File);
        // The settings text is made in memory over the file as it stands, and written with the
        // results: the scenario and its results are replaced together or not at all.
        std::error_code ec;
        std::string old;
        if (std::filesystem::exists(onDisk, ec)) {
            const auto bytes = platform::ReadFileBytes(onDisk);
            if (!bytes || !std::filesystem::is_regular_file(onDisk, ec))
                throw platform::FileError("the file \"" + onDisk.string() + "\" cannot be read");
            old.assign(bytes->begin(), bytes->end());
        }
        TSpecIniFile ini(platform::IniFile::InMemory{}, old);
        // The file holds this scenario only: sections of an older save do not survive.
        ini.EraseSectionsWithPrefix("OUTPUT");
        ini.EraseSections({kSection, "V_LBC", "V_LBC_T"});
        WriteOutputs(ini, Outputs);
        ini.WriteString(kSection, "BT_Name", Name);
        ini.WriteInteger(kSection, "BT_Version", 3);
        ini.WriteInteger(kSection, "BT_InputL_Count", ModelCount());
        for (int i = 0; i < ModelCount(); ++i)
            ini.WriteString(kSection, "BT_InputL_" + Int(i),
                            ModelInfoToText(Models[static_cast<std::size_t>(i)]));
        ini.WriteInteger(kSection, "BT_Criteria_Count", CriteriaCount());
        for (int i = 0; i < CriteriaCount(); ++i)
            ini.WriteString(kSection, "BT_Test_" + Int(i),
                            TestInfoToText(Criteria[static_cast<std::size_t>(i)]));
        ini.WriteInteger(kSection, "BT_IncrementLBCTimes", IncrementLBCTimes);
        ini.WriteInteger(kSection, "BT_IncrimentShift", IncrementShift);
        ini.WriteBool(kSection, "BT_Randomize", Randomize);
        ini.WriteInteger(kSection, "BT_Normalize_LBC", NormalizeLBC);
        ini.WriteInteger(kSection, "BT_Singular_Shift", SingularShift);
        ini.WriteDouble(kSection, "BT_LBC_0H_1", LBC0H);
        ini.WriteDouble(kSection, "BT_LBC_24H_1", LBC24H);
        ini.WriteBool(kSection, "BT_AutoBreak", AutoBreak);
        ini.WriteDouble(kSection, "BT_AutoBreak_MinPercentage", AutoBreakMinPercentage);
        ini.WriteInteger(kSection, "BT_AutoBreak_MinSampleSize", AutoBreakMinSampleSize);
        ini.WriteBool(kSection, "BT_Create_Detailed", CreateDetailed != 0);
        ini.WriteStrings(kSection, "BT_Info_ABOUT", About, '~');
        ini.WriteString(kSection, "GENERAL_OPTIONS", SettingsSnapshotToText(GeneralOptions));
        ini.WriteInteger(kSection, "InputL_Best", InputLBest);
        ini.WriteInteger(kSection, "OutPutL_Best", OutputLBest);
        ini.WriteInteger(kSection, "NN_BB_Best", NNBBBest);
        ini.WriteInteger(kSection, "Criteria_Best", CriteriaBest);
        if (results)
            platform::SaveFileSetAtomically({{onDisk, ini.Text()}, {BackTestResultsFile(onDisk), bytes}});
        else
            platform::SaveFileAtomically(onDisk, ini.Text());
        FileName = File;
        if (results) platform::ProcessPendingEvents();
        return true;
    } catch (const platform::FileError& e) {
        Message = "The back-testing scenario \"" + File + "\" cannot be saved: " + e.what();
    } catch (const std::out_of_range&) {
        Message = "The results of the back-testing scenario \"" + File +
                  "\" do not match its models, outputs and criteria; nothing was saved.";
    }
    return false;
}

bool TBack_Testing_Info::LoadFromFile(const std::string& File, TTime_Set& History, int TimeAxisCount,
                                      bool WithResults, std::string& Message)
{
    Message.clear();
    std::filesystem::path onDisk;
    try {
        onDisk = TSpecIniFile::ResolveFileName(File);
    } catch (const platform::FileError& e) {
        Message = "The back-testing scenario \"" + File + "\" cannot be read: " + e.what();
        return false;
    }
    // A save of the pair that a kill stopped half-way is finished (or undone) first.
    platform::RecoverFileSet({onDisk, BackTestResultsFile(onDisk)});
    TBack_Testing_Info next{NoStamp{}};
    if (!ReadOutputs(onDisk, History, TimeAxisCount, next.Outputs, Message)) return false;
    const TSpecIniFile ini(onDisk);
    const std::vector<std::string> keys = ini.ReadSection(kSection);
    auto has = [&](const std::string& key) {
        const std::string folded = UpperCaseAscii(key);
        return std::any_of(keys.begin(), keys.end(),
                           [&](const std::string& k) { return UpperCaseAscii(k) == folded; });
    };
    auto refuse = [&](const std::string& why) {
        Message = "The back-testing scenario \"" + File + "\" is damaged: " + why +
                  "; the scenario stays as it was.";
        return false;
    };

    next.Name = CutToCapacity(ini.ReadString(kSection, "BT_Name", "Back Testing"), BTNameCapacity);
    next.Version = ini.ReadInteger(kSection, "BT_Version", 0);
    const int models = ini.ReadInteger(kSection, "BT_InputL_Count", 0);
    for (int i = 0; i < models; ++i) {
        const std::string key = "BT_InputL_" + Int(i);
        if (!has(key)) return refuse("key " + key + " is missing (BT_InputL_Count is " + Int(models) + ")");
        try {
            next.Models.push_back(ModelInfoFromText(ini.ReadString(kSection, key, "")));
        } catch (const BackTestTextError& e) {
            return refuse("key " + key + ": " + e.what());
        }
    }
    const int criteria = ini.ReadInteger(kSection, "BT_Criteria_Count", 0);
    for (int i = 0; i < criteria; ++i) {
        const std::string key = "BT_Test_" + Int(i);
        if (!has(key))
            return refuse("key " + key + " is missing (BT_Criteria_Count is " + Int(criteria) + ")");
        try {
            next.Criteria.push_back(TestInfoFromText(ini.ReadString(kSection, key, "")));
        } catch (const BackTestTextError& e) {
            return refuse("key " + key + ": " + e.what());
        }
    }
    next.IncrementLBCTimes = ini.ReadInteger(kSection, "BT_IncrementLBCTimes", IncrementLBCTimes);
    next.IncrementShift = ini.ReadInteger(kSection, "BT_IncrimentShift", IncrementShift);
    next.Randomize = ini.ReadBool(kSection, "BT_Randomize", Randomize);
    next.NormalizeLBC =
        static_cast<std::uint8_t>(ini.ReadInteger(kSection, "BT_Normalize_LBC", NormalizeLBC));
    next.CreateDetailed = ini.ReadBool(kSection, "BT_Create_Detailed", CreateDetailed != 0) ? 1 : 0;
    next.SingularShift = ini.ReadInteger(kSection, "BT_Singular_Shift", 0);
    next.LBC0H = ini.ReadDouble(kSection, "BT_LBC_0H_1", 0.0);
    next.LBC24H = ini.ReadDouble(kSection, "BT_LBC_24H_1", 24.0);
    next.AutoBreak = ini.ReadBool(kSection, "BT_AutoBreak", false);
    next.AutoBreakMinPercentage = ini.ReadDouble(kSection, "BT_AutoBreak_MinPercentage", 54.0);
    next.AutoBreakMinSampleSize = ini.ReadInteger(kSection, "BT_AutoBreak_MinSampleSize", 100);
    ini.ReadStrings(kSection, "BT_Info_ABOUT", next.About, '~');
    SettingsSnapshotFromText(next.GeneralOptions, ini.ReadString(kSection, "GENERAL_OPTIONS", ""));
    next.InputLBest = ini.ReadInteger(kSection, "InputL_Best", -1);
    next.OutputLBest = ini.ReadInteger(kSection, "OutPutL_Best", -1);
    next.NNBBBest = ini.ReadInteger(kSection, "NN_BB_Best", -1);
    next.CriteriaBest = ini.ReadInteger(kSection, "Criteria_Best", -1);

    bool resultsRead = false;
    if (WithResults) {
        const std::filesystem::path companion = BackTestResultsFile(onDisk);
        std::error_code error;
        if (std::filesystem::is_regular_file(companion, error)) {
            const std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(companion);
            if (!bytes) {
                Message = "The results file \"" + companion.string() +
                          "\" cannot be read; the scenario stays as it was.";
                return false;
            }
            // Nothing is sized by the count of steps before the results file is known to hold
            // them: every step takes its cells (and, from version 3, its label and moment); an older
            // file without cells names its steps in [V_LBC].
            if (!next.ResultsFit(bytes->size(), companion.string(), Message)) return false;
            if (next.ResultsStepBytes() == 0) {
                const long long declared = static_cast<long long>(std::max(next.IncrementLBCTimes, 0)) + 1;
                auto key = [](int l) { return "V_" + Int(static_cast<std::int64_t>(l)); };
                const long long named = std::max(FileItemKeys(ini, "V_LBC", declared, key),
                                                 FileItemKeys(ini, "V_LBC_T", declared, key));
                if (BoundFileCount(declared, std::max(named, 1LL)).Damaged) {
                    Message =
                        DamagedCountMessage(File, "count of steps (BT_IncrementLBCTimes + 1)", declared,
                                            std::max(named, 1LL), "steps", "the scenario stays as it was");
                    return false;
                }
            }
            next.AllocateResults();
            if (next.Version < 3) {
                const std::size_t steps = static_cast<std::size_t>(std::max(next.IncrementLBCTimes, 0)) + 1;
                for (std::size_t l = 0; l < steps; ++l) {
                    const std::string key = "V_" + Int(static_cast<std::int64_t>(l));
                    next.StepTexts[l] =
                        CutToCapacity(ini.ReadString("V_LBC", key, next.StepTexts[l]), BTStepTextCapacity);
                    next.StepMoments[l] = ini.ReadDouble("V_LBC_T", key, EmptyValue);
                }
            }
            const std::string data(bytes->begin(), bytes->end());
            if (!next.ResultsFromBytes(data, companion.string(), Message)) return false;
            resultsRead = true;
        }
    }

    // Whole: what the files do not hold stays.
    next.FileName = File;
    next.CreatePictures = CreatePictures;
    next.Debug = Debug;
    next.ReportFileName = std::move(ReportFileName);
    next.CurrentModel = CurrentModel;
    next.CurrentStep = CurrentStep;
    if (!resultsRead) {
        next.Values = std::move(Values);
        next.SpareValues = std::move(SpareValues);
        next.Marks = std::move(Marks);
        next.Scores = std::move(Scores);
        next.StepTexts = std::move(StepTexts);
        next.StepMoments = std::move(StepMoments);
        next.SpareMoments = std::move(SpareMoments);
    }
    *this = std::move(next);
    platform::ProcessPendingEvents();
    return true;
}

} // namespace qv
