/*
 * Lets the user pick one price indicator and its parameters on a panel with a page for each kind,
 * and turns that choice into a TIndicatorDescriptor and back. Init has to run first, because it
 * fills the combos and maps the allowed kinds to combo entries; SetStockIndex then loads a record
 * into the controls and GetStockIndex reads one out. Edits end in AAAAStockIndexChanged, which
 * broadcasts the caller's code unless notification is switched off. The Execute functions run the
 * panel and two slot pickers as modal dialogs and write to the caller's variables only after OK.
 */
#include "core/ui/dialogs/stock_index_frame.hpp"

#include "core/ui/controls/number_input.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cfloat>
#include <map>

namespace qv {

namespace {

using platform::FromUnicode;
using platform::ToUnicode;

// Number-to-window table behind WindowHandle and WindowFromHandle. QPointer turns null when its
// widget is destroyed, so an old number resolves to null instead of a dangling pointer. Entries
// are not erased, and numbers are not given out twice.
std::map<std::int32_t, QPointer<QWidget>>& Handles()
{
    static std::map<std::int32_t, QPointer<QWidget>> handles;
    return handles;
}

// The one editor callback shared by the program, empty until SetZigzagEditor stores one. Being a
// function-local static, it exists as soon as another module's start-up code asks for it.
ZigzagEditor& ZigzagHook()
{
    static ZigzagEditor editor;
    return editor;
}

using platform::Named;

NumberField* Number(QWidget* parent, const char* name)
{
    return Named(new NumberField(parent, 4, -1e9, 1e9), name);
}

// The position of an item in the combo is the field code kept in the descriptor, so the order of
// PriceFieldNames matters and n must not exceed its length. Clearing first lets Init run again
// without doubling the entries.
void FillFields(QComboBox* c, int n)
{
    c->clear();
    for (int i = 0; i < n; ++i)
        c->addItem(PriceFieldNames[static_cast<std::size_t>(i)]);
}

} // namespace

// Looks the window up by address and hands out the next number when it is not found: the first
// window gets 1, asking again for it gives 1, a second window gets 2. A new window that happens to
// reuse the address of a destroyed one gets a fresh number, since the old entry's pointer is null
// by then.
std::int32_t WindowHandle(const QWidget* window)
{
    if (!window) return 0;
    for (const auto& [h, w] : Handles())
        if (w == window) return h;
    static std::int32_t next = 0;
    const std::int32_t h = ++next;
    Handles()[h] = const_cast<QWidget*>(window);
    return h;
}

// Uses find rather than the index operator so that asking for an unknown number does not add an
// entry. Zero, an unknown number and the number of a destroyed window all give null.
QWidget* WindowFromHandle(std::int32_t handle)
{
    const auto it = Handles().find(handle);
    return it == Handles().end() ? nullptr : it->second.data();
}

// Replaces the editor set before. Passing an empty function makes EditZigzagIndicator answer false
// again.
void SetZigzagEditor(ZigzagEditor editor)
{
    ZigzagHook() = std::move(editor);
}

// The editor works on a copy, so the caller's record changes only when the editor confirms; a
// cancelled dialog leaves it as it was.
bool EditZigzagIndicator(const QFont& font, TIndicatorDescriptor& rec, const IndicatorSlots* dataSource,
                         int extra)
{
    if (!ZigzagHook()) return false;
    TIndicatorDescriptor copy = rec;
    if (!ZigzagHook()(font, copy, dataSource, extra)) return false;
    rec = copy;
    return true;
}

// Builds the pages, then connects the signals, then starts the timer. Filling the controls comes
// before connecting, so nothing is reported during construction. The field combos, the kind combo
// and the value list stay empty until Init.
TFrame_Stock_Index::TFrame_Stock_Index(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frame_Stock_Index");
    auto* top = new QVBoxLayout(this);
    KindCombo = Named(new QComboBox(this), "ComboBox1");
    top->addWidget(KindCombo);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    PageControl1->tabBar()->setVisible(false); // the page is chosen only through the kind combo
    top->addWidget(PageControl1, 1);

    // Adds the next tab and returns its form layout. The calls must run in the order 0, 1, 2 and
    // so on, because the rest of the class uses the kind itself as the tab index.
    auto page = [this](int kind) {
        auto* w = new QWidget(PageControl1);
        PageControl1->addTab(w, StockIndexPageNames[static_cast<std::size_t>(kind)]);
        return new QFormLayout(w);
    };
    auto* p0 = page(0);
    ValueKindList = Named(new QListWidget, "ValueKindList");
    p0->addRow(ValueKindList);
    auto* p1 = page(1);
    p1->addRow("Period", MAPeriod = platform::MakeSpin(this, "MAPeriod", 1, 25000));
    p1->addRow("Method", MAMethod = platform::MakeCombo(
                             this, "MAMethod", {"Simple", "Exponent", "Symmetric", "New Symmetric"}));
    p1->addRow("Field", MAField = Named(new QComboBox(this), "MAField"));
    auto* p2 = page(2);
    p2->addRow("Period", OscPeriod = platform::MakeSpin(this, "OscPeriod", 1, 25000));
    p2->addRow("Method", OscMethod = platform::MakeCombo(
                             this, "OscMethod", {"Simple", "Exponent", "Symmetric", "New Symmetric"}));
    p2->addRow("Field", OscField = Named(new QComboBox(this), "OscField"));
    auto* p3 = page(3);
    p3->addRow("MA1", RPO_MA1 = platform::MakeSpin(this, "RPO_MA1", 1, 25000));
    p3->addRow("MA2", RPO_MA2 = platform::MakeSpin(this, "RPO_MA2", 2, 25000));
    p3->addRow("MA3", RPO_MA3 = platform::MakeSpin(this, "RPO_MA3", 0, 25000));
    p3->addRow("Method", RPO_Method = platform::MakeCombo(
                             this, "RPO_Method", {"Simple", "Exponent", "Symmetric1", "Symmetric2"}));
    p3->addRow("Field", RPO_Field = Named(new QComboBox(this), "RPO_Field"));
    // Kind 4 has no parameters, but its empty page is needed: without it each later page would sit
    // one index below its kind.
    page(4);
    auto* p5 = page(5);
    p5->addRow(ZZ_HighLow = Named(new QCheckBox("High/Low", this), "ZZ_HighLow"));
    p5->addRow("Field", ZZ_Field = Named(new QComboBox(this), "ZZ_Field"));
    p5->addRow("Smooth Factor", ZZ_Smooth = platform::MakeSpin(this, "ZZ_Smooth", 0, 1000));
    p5->addRow("Critical Changes", ZZ_Critical = Number(this, "ZZ_Critical"));
    p5->addRow("Output",
               ZZ_Output = platform::MakeCombo(this, "ZZ_Output",
                                               {"Zigzag Line", "Detrended Zigzag", "Up/Down Trend Zones",
                                                "Half Way Trend Zones", "Trend Phase"}));
    p5->addRow("Curviture", ZZ_Curvature = Number(this, "ZZ_Curvature"));
    p5->addRow("Swing",
               ZZ_Swing = platform::MakeCombo(this, "ZZ_Swing", {"Swing=Close-Close", "Swing=High-Low"}));
    p5->addRow(ZZ_Force = Named(new QCheckBox("Force", this), "ZZ_Force"));
    p5->addRow("Last Sw.", ZZ_LastSwing = platform::MakeSpin(this, "ZZ_LastSwing", 25, 100));
    p5->addRow(ZZ_Ok = Named(new QPushButton("ok", this), "ZZ_Ok"));
    // An empty page again, for the same reason: it keeps the page of kind 7 at index 7.
    page(6);
    auto* p7 = page(7);
    p7->addRow("KInd", VolKind = platform::MakeCombo(this, "VolKind", {"True Range", "Close-prev Close"}));
    p7->addRow("MA Method", VolMethod = platform::MakeCombo(
                                this, "VolMethod", {"Simple", "Exponent", "Symmetric", "New Symmetric"}));
    p7->addRow("Smooth", VolSmooth = Number(this, "VolSmooth"));
    p7->addRow("Alpha=", VolAlpha = Number(this, "VolAlpha"));
    // The user cannot type here because TimerTick works the value out from VolSmooth.
    VolAlpha->setReadOnly(true);
    p7->addRow("If less than", VolThreshold = Number(this, "VolThreshold"));
    auto* p8 = page(8);
    p8->addRow("Period", RSIPeriod = platform::MakeSpin(this, "RSIPeriod", 1, 25000));
    auto* p9 = page(9);
    p9->addRow("Kind", BigKind = platform::MakeCombo(this, "BigKind", {"Absolute Changes", "% Changes"}));
    BigUnit = Named(new QLabel(this), "BigUnit");
    p9->addRow("Min Changes", BigMinChange = Number(this, "BigMinChange"));
    p9->addRow(BigUnit);
    auto* p10 = page(10);
    p10->addRow("Window", ADXWindow = platform::MakeSpin(this, "ADXWindow", 5, 100));
    auto* p11 = page(11);
    p11->addRow("Window", HurstWindow = platform::MakeSpin(this, "HurstWindow", 5, 100));
    p11->addRow("Kind", HurstKind = platform::MakeCombo(this, "HurstKind", {"Hurst Exponent"}));
    auto* p12 = page(12);
    p12->addRow("Index", SMIndex = Named(new QComboBox(this), "SMIndex"));
    p12->addRow("Smooth Win", SMWindow = platform::MakeSpin(this, "SMWindow", 0, 1000));
    p12->addRow("Method",
                SMMethod = platform::MakeCombo(this, "SMMethod", {"Simple", "Exp", "Sym1", "Sym2"}));
    p12->addRow("Momentum Lag", SMLag = platform::MakeSpin(this, "SMLag", 1, 1000));
    IndexFromMain = Named(new QPushButton("Index from Main Window", this), "IndexFromMain");
    top->addWidget(IndexFromMain);
    // Only the page shown sets the frame's size: the longest page (the zigzag's) would otherwise make
    // every window that holds the frame as tall as itself.
    const auto sizeByCurrentPage = [this](int Current) {
        // A page with the Ignored policy adds nothing to the size hint of the tab widget, so only
        // the current one counts. With page 3 shown, the tall page 5 no longer stretches the
        // window.
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->widget(i)->setSizePolicy(
                i == Current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                i == Current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        PageControl1->updateGeometry();
    };
    // The signal connected next reports only later page changes, so the page already current needs
    // this direct call.
    sizeByCurrentPage(PageControl1->currentIndex());
    connect(PageControl1, &QTabWidget::currentChanged, this, sizeByCurrentPage);

    auto notify = [this] { AAAAStockIndexChanged(); };
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // SetStockIndex has to turn the page itself. Here the page is turned before the change is
    // broadcast.
    connect(KindCombo, &QComboBox::activated, this, [this] {
        KindComboClick();
        AAAAStockIndexChanged();
    });
    // currentIndexChanged also fires when the program sets the index. That is why Init and
    // SetStockIndex switch NotifyEnabled off while they fill the controls.
    for (QComboBox* c : {MAMethod, MAField, OscMethod, OscField, RPO_Method, RPO_Field, ZZ_Field, ZZ_Output,
                         ZZ_Swing, VolKind, VolMethod, HurstKind, SMIndex, SMMethod})
        connect(c, &QComboBox::currentIndexChanged, this, notify);
    // The unit label has to follow program changes as well as the user's, so it is updated even
    // while notification is off; only the broadcast is held back.
    connect(BigKind, &QComboBox::currentIndexChanged, this, [this] {
        BigKindChange();
        AAAAStockIndexChanged();
    });
    for (QSpinBox* s : {MAPeriod, OscPeriod, RPO_MA1, RPO_MA2, RPO_MA3, ZZ_Smooth, ZZ_LastSwing, RSIPeriod,
                        ADXWindow, HurstWindow, SMWindow, SMLag})
        connect(s, &QSpinBox::valueChanged, this, notify);
    // These report on each change of the text. VolAlpha is left out because it merely follows
    // VolSmooth, whose own edit is already reported.
    for (NumberField* d : {ZZ_Critical, ZZ_Curvature, VolSmooth, VolThreshold, BigMinChange})
        connect(d, &QLineEdit::textChanged, this, notify);
    // clicked is not raised by setChecked, so loading a record does not pass through here.
    for (QCheckBox* b : {ZZ_HighLow, ZZ_Force})
        connect(b, &QCheckBox::clicked, this, notify);
    connect(ValueKindList, &QListWidget::currentRowChanged, this, notify);
    connect(ZZ_Ok, &QPushButton::clicked, this, [this] { ZigzagOkClick(); });
    connect(IndexFromMain, &QPushButton::clicked, this, [this] { IndexFromMainClick(); });

    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { TimerTick(); };
    timer_->SetEnabled(true);
}

// Defined here because the header only forward-declares platform::Timer, and destroying the
// unique_ptr needs the complete type.
TFrame_Stock_Index::~TFrame_Stock_Index() = default;

// Prepares the panel for one caller and may be called again, since each list is cleared before it
// is filled. Before the first call no kind can be selected, so GetStockIndex leaves its record
// alone. A notifyCode of -1 means that the caller wants no broadcasts.
void TFrame_Stock_Index::Init(std::int32_t notifyCode, QWidget* notifyOwner, const IndicatorSlots* dataSource,
                              const std::set<int>& allowedKinds)
{
    NotifyCode = notifyCode;
    NotifyOwner = notifyOwner;
    DataSource = dataSource;
    NotifyEnabled = false;
    KindCombo->clear();
    KindOfEntry.clear();
    // Combo entries are packed while tabs keep their index, so KindOfEntry does the translation.
    // With kinds 1, 3 and 8 allowed it holds {1, 3, 8}: entry 1 is kind 3 and still shows tab 3.
    // Tabs that are not allowed are hidden, not removed, to keep the index equal to the kind.
    for (int k = 0; k < StockIndexKindCount; ++k) {
        const bool allowed = allowedKinds.count(k) != 0;
        if (allowed) {
            KindCombo->addItem(StockIndexKindNames[static_cast<std::size_t>(k)]);
            KindOfEntry.push_back(static_cast<std::uint8_t>(k));
        }
        PageControl1->setTabVisible(k, allowed);
    }
    FillFields(MAField, 7);
    FillFields(OscField, 7);
    FillFields(ZZ_Field, 7);
    // This combo differs from the other field combos after its first six items: the two averages
    // added below take the codes 6 and 7.
    FillFields(RPO_Field, 6);
    RPO_Field->addItem("(High+Low+Close)/3");
    RPO_Field->addItem("(High+Low)/2");
    // Six field names plus one average, which therefore has the code 6 and is the default chosen
    // further down.
    FillFields(SMIndex, 6);
    SMIndex->addItem("(H+L+C)/3");
    ValueKindList->clear();
    for (const auto& n : SelectorValueKindNames())
        ValueKindList->addItem(ToUnicode(n));

    ValueKindList->setCurrentRow(3);
    for (QComboBox* c : {MAField, OscField, ZZ_Field, RPO_Field})
        ChooseItem(c, 3);
    for (QComboBox* c : {MAMethod, OscMethod, RPO_Method})
        ChooseItem(c, 1);
    // The 3 is an entry position, not a kind, and the two differ when some kinds are not allowed.
    // The SetStockIndex call below looks the entry up by kind.
    ChooseItem(KindCombo, 3);
    ChooseItem(VolMethod, 0);
    ChooseItem(VolKind, 1);
    ChooseItem(BigKind, 1);
    ChooseItem(ZZ_Output, 1);
    ChooseItem(ZZ_Swing, 0);
    ChooseItem(HurstKind, 0);
    ChooseItem(SMIndex, 6);
    ChooseItem(SMMethod, 0);
    // Called directly because choosing an index that is already current raises no signal, and the
    // label must be right in that case too.
    BigKindChange();
    SetStockIndex(DefaultRpoDescriptor);
    NotifyEnabled = true;
}

// Loads a record into the controls without broadcasting. A kind outside 0 to 12 changes no
// control. On every path NotifyEnabled ends up true, whatever it was before, so a caller that
// wants silence for longer has to switch it off again afterwards.
void TFrame_Stock_Index::SetStockIndex(const TIndicatorDescriptor& r)
{
    NotifyEnabled = false;
    if (r.Kind < 0 || r.Kind > 12) {
        NotifyEnabled = true;
        return;
    }
    // Stays -1 when the kind is not among the allowed ones. The combo then shows no selection,
    // SelectedKind gives -1 and GetStockIndex writes nothing.
    int entry = -1;
    for (std::size_t i = 0; i < KindOfEntry.size(); ++i)
        if (KindOfEntry[i] == r.Kind) entry = static_cast<int>(i);
    KindCombo->setCurrentIndex(entry);
    PageControl1->setCurrentIndex(r.Kind);
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabText(i, QString());
    // Only the controls of the record's own kind are set; the other pages keep their earlier
    // values. Spin boxes clamp to their range, so a ZzTailPercent of 10 shows as 25 and is read
    // back as 25. Kinds 4 and 6 have nothing to load.
    switch (r.Kind) {
    case 0:
        ValueKindList->setCurrentRow(r.ValueKind);
        break;
    case 1:
        MAPeriod->setValue(r.MaPeriod);
        ChooseItem(MAMethod, r.MaMethod);
        ChooseItem(MAField, r.MaField);
        break;
    case 2:
        OscPeriod->setValue(r.OscPeriod);
        ChooseItem(OscMethod, r.OscMethod);
        ChooseItem(OscField, r.OscField);
        break;
    case 3:
        RPO_MA1->setValue(r.RpoWin1);
        RPO_MA2->setValue(r.RpoWin2);
        RPO_MA3->setValue(r.RpoWin3);
        ChooseItem(RPO_Method, r.RpoMethod);
        ChooseItem(RPO_Field, r.RpoField);
        break;
    case 5:
        ZZ_HighLow->setChecked(r.ZzHighLow != 0);
        ChooseItem(ZZ_Field, r.ZzField);
        ZZ_Smooth->setValue(r.ZzPasses);
        ZZ_Critical->setValue(r.ZzPercent);
        ChooseItem(ZZ_Output, r.ZzMode);
        ZZ_Curvature->setValue(r.ZzCurvature);
        ChooseItem(ZZ_Swing, r.ZzThresholdMode);
        ZZ_Force->setChecked(r.ZzExtendTail != 0);
        ZZ_LastSwing->setValue(r.ZzTailPercent);
        break;
    case 7:
        ChooseItem(VolKind, r.VxSource);
        ChooseItem(VolMethod, r.VxMethod);
        VolAlpha->setValue(r.VxAlpha);
        VolThreshold->setValue(r.VxFloor);
        break;
    case 8:
        RSIPeriod->setValue(r.RsiPeriod);
        break;
    case 9:
        ChooseItem(BigKind, r.BigUnit);
        BigMinChange->setValue(r.BigThreshold);
        break;
    case 10:
        ADXWindow->setValue(r.AdxPeriod);
        break;
    case 11:
        HurstWindow->setValue(r.HurstWindow);
        ChooseItem(HurstKind, r.HurstKind);
        break;
    case 12:
        ChooseItem(SMIndex, r.SmField);
        SMWindow->setValue(r.SmPeriod);
        ChooseItem(SMMethod, r.SmMethod);
        SMLag->setValue(r.SmLag);
        break;
    default:
        break;
    }
    NotifyEnabled = true;
}

// Translates the combo position through KindOfEntry: with {1, 3, 8}, position 2 gives 8. The range
// check covers both an empty combo and one without a selection.
int TFrame_Stock_Index::SelectedKind() const
{
    const int e = KindCombo->currentIndex();
    return e >= 0 && e < static_cast<int>(KindOfEntry.size()) ? KindOfEntry[static_cast<std::size_t>(e)] : -1;
}

// Writes the kind and the fields of that kind only. The other fields keep what the caller had in
// them, so a caller without a record of its own should start from a filled one, as the two button
// handlers do with DefaultRpoDescriptor.
void TFrame_Stock_Index::GetStockIndex(TIndicatorDescriptor& r) const
{
    const int kind = SelectedKind();
    if (kind < 0) return; // no entry selected: the record stays as it was
    r.Kind = kind;
    switch (kind) {
    case 0:
        r.ValueKind = ValueKindList->currentRow();
        break;
    case 1:
        r.MaPeriod = MAPeriod->value();
        r.MaMethod = MAMethod->currentIndex();
        r.MaField = MAField->currentIndex();
        break;
    case 2:
        r.OscPeriod = OscPeriod->value();
        r.OscMethod = OscMethod->currentIndex();
        r.OscField = OscField->currentIndex();
        break;
    case 3:
        r.RpoWin1 = RPO_MA1->value();
        r.RpoWin2 = RPO_MA2->value();
        r.RpoWin3 = RPO_MA3->value();
        r.RpoMethod = RPO_Method->currentIndex();
        r.RpoField = RPO_Field->currentIndex();
        break;
    case 5:
        r.ZzHighLow = ZZ_HighLow->isChecked() ? 1 : 0;
        r.ZzField = ZZ_Field->currentIndex();
        r.ZzPasses = ZZ_Smooth->value();
        r.ZzPercent = ZZ_Critical->value();
        r.ZzMode = ZZ_Output->currentIndex();
        r.ZzCurvature = ZZ_Curvature->value();
        // A combo without a selection gives -1, which would turn into 255 in an unsigned byte; max
        // makes it 0 instead.
        r.ZzThresholdMode = static_cast<std::uint8_t>(std::max(ZZ_Swing->currentIndex(), 0));
        r.ZzExtendTail = ZZ_Force->isChecked() ? 1 : 0;
        // The spin box is limited to 25 to 100, so the value fits into the byte.
        r.ZzTailPercent = static_cast<std::uint8_t>(ZZ_LastSwing->value());
        break;
    case 7:
        r.VxSource = VolKind->currentIndex();
        r.VxMethod = VolMethod->currentIndex();
        r.VxAlpha = VolAlpha->value();
        r.VxFloor = VolThreshold->value();
        break;
    case 8:
        r.RsiPeriod = RSIPeriod->value();
        break;
    case 9:
        r.BigUnit = static_cast<std::uint8_t>(std::max(BigKind->currentIndex(), 0));
        r.BigThreshold = BigMinChange->value();
        break;
    case 10:
        r.AdxPeriod = ADXWindow->value();
        break;
    case 11:
        r.HurstWindow = HurstWindow->value();
        r.HurstKind = HurstKind->currentIndex();
        break;
    case 12:
        r.SmField = SMIndex->currentIndex();
        r.SmPeriod = SMWindow->value();
        r.SmMethod = SMMethod->currentIndex();
        r.SmLag = SMLag->value();
        break;
    default:
        break;
    }
}

// The common end of the change signals. It is silent while a record is being loaded and when the
// caller passed -1 as its code. The owner's window number goes along so that a receiver can tell
// which window the change belongs to; without an owner it is 0.
void TFrame_Stock_Index::AAAAStockIndexChanged()
{
    if (!NotifyEnabled || NotifyCode == -1) return;
    platform::BroadcastToForms(NotifyCode, 0, WindowHandle(NotifyOwner));
}

void TFrame_Stock_Index::KindComboClick()
{
    const int kind = SelectedKind();
    if (kind >= 0) PageControl1->setCurrentIndex(kind);
}

// Only entry 0, the absolute changes, is measured in points; any other state, no selection
// included, shows the percent sign.
void TFrame_Stock_Index::BigKindChange()
{
    BigUnit->setText(BigKind->currentIndex() == 0 ? "points" : "%");
}

// Does nothing without a data source or when the number inputs do not pass the check. The record
// starts from the default so that fields of other kinds hold defined values. SetStockIndex loads
// silently, which is why the change is announced explicitly at the end.
void TFrame_Stock_Index::ZigzagOkClick()
{
    if (!DataSource || !CheckNumberInputs(this)) return;
    TIndicatorDescriptor rec = DefaultRpoDescriptor;
    GetStockIndex(rec);
    if (EditZigzagIndicator(font(), rec, DataSource, 0)) SetStockIndex(rec);
    AAAAStockIndexChanged();
}

// Offers the indicators of the main window. The picked descriptor replaces the whole selection,
// kind included; on cancel the controls stay as they are.
void TFrame_Stock_Index::IndexFromMainClick()
{
    if (!DataSource) return;
    TIndicatorDescriptor rec = DefaultRpoDescriptor;
    GetStockIndex(rec);
    if (ExecuteIndicatorFromMainDialog(DataSource, rec)) SetStockIndex(rec);
}

// Keeps two things current by polling: the alpha derived from the smoothing length, and the zigzag
// button, which needs a data source. DataSource is a public field, so no signal tells of its
// change.
void TFrame_Stock_Index::TimerTick()
{
    // A smoothing length of 9 gives 2 / 10 = 0.2. A length of -1 would divide by zero, so the
    // condition below leaves the shown alpha alone in that case.
    const double alpha = 2.0 / (VolSmooth->value() + 1.0);
    if (VolSmooth->value() != -1.0 && VolAlpha->value() != alpha) {
        // The earlier state is put back rather than plain true, so a tick does not switch
        // notification on for a caller that has it off.
        const bool was = NotifyEnabled;
        NotifyEnabled = false;
        VolAlpha->setValue(alpha);
        NotifyEnabled = was;
    }
    ZZ_Ok->setEnabled(DataSource != nullptr);
}

TDD_Stock_Index::TDD_Stock_Index()
{
    setObjectName("DD_Stock_Index");
    setWindowTitle("Price Index");
    setFont(QApplication::font());
    auto* top = new QVBoxLayout(this);
    Frame = new TFrame_Stock_Index(this);
    top->addWidget(Frame, 1);
    AddOkCancelRow(this, top, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

// Init has to precede SetStockIndex, because it builds the kind list and loads the default record,
// which would overwrite the caller's. The code -1 keeps this private panel from broadcasting. The
// controls are read after the modal run, while the dialog object still exists, and rec changes
// only on OK.
bool ExecuteStockIndexDialog(TIndicatorDescriptor& rec, const IndicatorSlots* DataSource)
{
    TDD_Stock_Index d;
    std::set<int> all;
    for (int k = 0; k < StockIndexKindCount; ++k)
        all.insert(k);
    d.Frame->Init(-1, &d, DataSource, all);
    d.Frame->SetStockIndex(rec);
    if (platform::RunModal(d) != platform::mrOk) return false;
    d.Frame->GetStockIndex(rec);
    return true;
}

TSS_S13_Main::TSS_S13_Main()
{
    setObjectName("SS_S13_Main");
    setWindowTitle("Indicator from Main Window");
    setFont(QApplication::font());
    auto* top = new QVBoxLayout(this);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    top->addWidget(ListBox1, 1);
    AddOkCancelRow(this, top, BitBtn1, BitBtn2);
    // The row is checked here as well because the button is greyed only at the next timer tick,
    // which can come later than the click.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (ListBox1->currentRow() >= 0) SetModalResult(platform::mrOk);
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        if (ListBox1->currentRow() >= 0) SetModalResult(platform::mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { TimerTick(); };
    timer_->SetEnabled(true);
}

TSS_S13_Main::~TSS_S13_Main() = default;

void TSS_S13_Main::TimerTick()
{
    BitBtn1->setEnabled(ListBox1->currentRow() >= 0);
}

// Holds a row of the picker's list, not a slot number, and is shared by all callers. The reference
// lets them both read and set it.
int& LastIndicatorFromMainIndex()
{
    static int last = -1;
    return last;
}

bool ExecuteIndicatorFromMainDialog(const IndicatorSlots* DataSource, TIndicatorDescriptor& rec)
{
    if (!DataSource) return false;
    TSS_S13_Main d;
    PlaceControlAtCursor(&d, true, true);
    // Rows of the list follow this vector, so it also turns the chosen row back into a slot: with
    // used slots {2, 5, 9}, row 1 is slot 5.
    const auto used = DataSource->UsedSlots();
    for (int slot : used)
        d.ListBox1->addItem(ToUnicode(DataSource->names[static_cast<std::size_t>(slot)]));
    const int last = LastIndicatorFromMainIndex();
    // The remembered row can lie past the end when fewer slots are in use now: a remembered 4 with
    // three slots falls back to row 0.
    if (!used.empty())
        d.ListBox1->setCurrentRow(last >= 0 && last < static_cast<int>(used.size()) ? last : 0);
    // Sets the OK button before the window appears instead of waiting for the first tick; with no
    // used slots it starts disabled.
    d.TimerTick();
    if (platform::RunModal(d) != platform::mrOk) return false;
    const int row = d.ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(used.size())) return false;
    rec = DataSource->descriptors[static_cast<std::size_t>(used[static_cast<std::size_t>(row)])];
    LastIndicatorFromMainIndex() = row;
    return true;
}

TII_I2::TII_I2()
{
    setObjectName("II_I2");
    setWindowTitle("Normalize");
    auto* top = new QVBoxLayout(this);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    top->addWidget(ComboBox1);
    AddOkCancelRow(this, top, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

// Here index is a position among the used slots, both in and out, not a slot number: with used
// slots {2, 5}, the value 1 stands for slot 5. It stays unchanged on cancel.
bool ExecuteNormalizeDialog(QWidget* owner, const std::string& caption, int& index,
                            const IndicatorSlots& slotSource)
{
    TII_I2 d;
    d.setWindowTitle(ToUnicode(caption));
    if (owner) d.setFont(owner->font());
    for (int slot : slotSource.UsedSlots())
        d.ComboBox1->addItem(ToUnicode(slotSource.names[static_cast<std::size_t>(slot)]));
    ChooseItem(d.ComboBox1, index);
    if (platform::RunModal(d) != platform::mrOk) return false;
    // With no slot in use the combo is empty and OK can still be pressed, so this case is answered
    // like a cancel.
    if (d.ComboBox1->currentIndex() < 0) return false;
    index = d.ComboBox1->currentIndex();
    return true;
}

} // namespace qv
