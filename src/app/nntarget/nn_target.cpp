/*
 * Carries a neural network request through two message numbers and a shared record, and answers it
 * by setting up a target window and running its training. PackNNRequest and UnpackNNRequest must
 * agree on the bit layout and on the fields kept in NNRequestFields. The training target comes
 * from the scenario file that WriteScenarioTarget produces, or from a default oscillator when that
 * file does not exist. AnswerNNForTarget brings these together and passes the window its inputs
 * before training starts.
 */
#include "app/nntarget/nn_target.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/descriptor/indicator_captions.hpp"

#include <filesystem>

namespace qv {

namespace {

constexpr std::size_t NameCapacity = 100;
constexpr const char* OutputSection = "OUTPUT0";

// The capacity counts bytes, not characters.
std::string Cut(std::string Text, std::size_t Capacity)
{
    if (Text.size() > Capacity) Text.resize(Capacity);
    return Text;
}

} // namespace

void PackNNRequest(const TNNRequest& Request, std::int32_t& WParam, std::intptr_t& LParam)
{
    // These three fields do not travel in the message numbers but in one shared record, so a
    // second request packed before the first is unpacked replaces them.
    NNRequestFields.Title = Cut(Request.Title, 255);
    NNRequestFields.HiddenNeurons = Request.HiddenNeurons;
    NNRequestFields.RegimeFactor = Request.RegimeFactor;
    // ShowNN takes bits 0 to 7, ShowBB bits 8 to 15 and ToAstroModel the upper 16. With all three
    // at 1 the number is 1 + 256 + 65536 = 65793.
    const std::uint32_t w = static_cast<std::uint32_t>(Request.ShowNN) |
                            (static_cast<std::uint32_t>(Request.ShowBB) << 8) |
                            (static_cast<std::uint32_t>(Request.ToAstroModel) << 16);
    WParam = static_cast<std::int32_t>(w);
    const std::uint32_t l = static_cast<std::uint32_t>(Request.RegimeKind) |
                            (static_cast<std::uint32_t>(Request.RegimeBars) << 16);
    LParam = static_cast<std::intptr_t>(l);
}

TNNRequest UnpackNNRequest(std::int32_t WParam, std::intptr_t LParam)
{
    const auto w = static_cast<std::uint32_t>(WParam);
    // Only the low 32 bits carry data, so the width of the pointer type does not matter.
    const auto l = static_cast<std::uint32_t>(static_cast<std::uintptr_t>(LParam));
    TNNRequest r;
    r.ShowNN = static_cast<std::uint8_t>(w & 0xFF);
    r.ShowBB = static_cast<std::uint8_t>((w >> 8) & 0xFF);
    r.ToAstroModel = static_cast<std::uint16_t>(w >> 16);
    r.RegimeKind = static_cast<std::uint16_t>(l & 0xFFFF);
    r.RegimeBars = static_cast<std::uint16_t>(l >> 16);
    r.RegimeFactor = NNRequestFields.RegimeFactor;
    r.HiddenNeurons = NNRequestFields.HiddenNeurons;
    r.Title = NNRequestFields.Title;
    return r;
}

TIndicatorDescriptor DefaultNNTargetDescriptor()
{
    // The program's relative price oscillator of Close with windows 1, 25 and 25.
    TIndicatorDescriptor d = MakeDefaultRpoDescriptor();
    d.RpoWin2 = d.RpoWin3 = 25;
    return d;
}

std::string DefaultNNTargetCaption()
{
    const TIndicatorDescriptor d = DefaultNNTargetDescriptor();
    return "Rel. Osc. (" + std::to_string(d.RpoWin1) + "," + std::to_string(d.RpoWin2) + "," +
           std::to_string(d.RpoWin3) + ")";
}

std::string ScenarioTargetFile()
{
    return ProgramFolder("Solutions") + "Target.out";
}

TNNOutputDefinition NNTargetForRequest()
{
    TNNOutputDefinition target;
    // The defaults are set first, so the target is complete even without a scenario file.
    target.Descriptor = DefaultNNTargetDescriptor();
    target.FullName = target.ShortName = DefaultNNTargetCaption();
    std::error_code error;
    if (std::filesystem::is_regular_file(ProgramPath(ScenarioTargetFile()), error)) {
        const TSpecIniFile ini(ProgramPath(ScenarioTargetFile()));
        ReadIndicatorDescriptor(ini, OutputSection, target.Descriptor);
        // The names are built again from the descriptor that was read; the FullName and ShortName
        // stored in the file are not used here.
        std::string full, brief;
        IndicatorCaption(target.Descriptor, full);
        IndicatorShortCaption(target.Descriptor, brief);
        target.FullName = Cut(full, NameCapacity);
        target.ShortName = Cut(brief, NameCapacity);
    }
    return target;
}

void WriteScenarioTarget(const TIndicatorDescriptor& Descriptor)
{
    std::error_code error;
    // The folder has to exist before the settings file can be written into it.
    std::filesystem::create_directories(ProgramPath(ProgramFolder("Solutions")), error);
    TSpecIniFile ini(ProgramPath(ScenarioTargetFile()));
    ini.WriteInteger("OPTIONS", "Count", 1);
    WriteIndicatorDescriptor(ini, OutputSection, Descriptor);
    // The kinds and line colours are written from a default-constructed definition; only the
    // descriptor and the names depend on the argument.
    const TNNOutputDefinition defaults;
    std::string full, brief;
    IndicatorCaption(Descriptor, full);
    IndicatorShortCaption(Descriptor, brief);
    ini.WriteInteger(OutputSection, "OutKind", defaults.OutKind);
    ini.WriteInteger(OutputSection, "Kind", defaults.Kind);
    ini.WriteString(OutputSection, "FullName", Cut(full, NameCapacity));
    ini.WriteString(OutputSection, "ShortName", Cut(brief, NameCapacity));
    ini.WriteInteger(OutputSection, "NN_Line_Color", defaults.NNLineColor);
    ini.WriteInteger(OutputSection, "BB_Line_Color", defaults.BBLineColor);
    ini.WriteInteger(OutputSection, "Target_Line_Color", defaults.TargetLineColor);
    ini.UpdateFile();
}

std::string NNModelNameFromCaption(const std::string& Caption)
{
    return Cut(Caption, NNModelNameCapacity);
}

int NNTrainingSteps(int Mode, int Bars)
{
    // The limits belong to the lower band: in mode 1, 7000 bars give 15000 steps, 7001 give 20000
    // and 15001 give 25000. Any other mode uses the second table.
    const int band = Bars <= 7000 ? 0 : Bars <= 15000 ? 1 : 2;
    static constexpr int on[] = {15000, 20000, 25000};
    static constexpr int off[] = {12000, 15000, 20000};
    return Mode == 1 ? on[band] : off[band];
}

void AnswerNNForTarget(std::int32_t WParam, std::intptr_t LParam, int Bars)
{
    // Without a registered opener, or when it returns no window, the request is dropped without
    // any effect.
    if (!NeuralNetTargetWindowOpener) return;
    TNeuralNetTargetWindow* window = NeuralNetTargetWindowOpener();
    if (!window) return;
    // Old inputs are cleared before the new ones are set.
    window->ClearInputs();
    const TNNOutputDefinition target = NNTargetForRequest();
    const TNNRequest request = UnpackNNRequest(WParam, LParam);
    window->SetTitle(request.Title);
    window->SetShowNN(request.ShowNN == 1);
    window->SetShowBB(request.ShowBB == 1);
    window->SetRegimeKind(static_cast<std::uint8_t>(request.RegimeKind & 0xFF));
    window->SetRegimeFactor(request.RegimeFactor);
    window->SetHiddenNeurons(request.HiddenNeurons);
    // Zero bars means no choice was made in the request, so the window keeps its own number.
    if (request.RegimeBars != 0) window->SetRegimeBars(request.RegimeBars);
    window->SetTargetOutput(target);
    // The mode is read back from the window and not from the request, so the step count follows
    // the state the window actually holds.
    window->RunTraining(NNTrainingSteps(window->ShowNN() ? 1 : 2, Bars));
    // AstroBox is run only for a trained network and before MainWindow; an untrained window skips
    // all the calls that follow.
    if (request.ToAstroModel == 1 && window->Trained()) window->AstroBox();
    if (window->Trained()) {
        window->MainWindow();
        window->HideResultsPanel();
    }
}

} // namespace qv
