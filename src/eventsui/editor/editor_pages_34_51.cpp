// Pages 34 "Price Regress." to 51 "Double Position" of the Events Model Editor.
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/text/dms.hpp"
#include "events/definition/event_text.hpp"
#include "events/editor/coordinate_maps.hpp"
#include "eventsui/editor/changes/change_frame.hpp"
#include "eventsui/editor/dialogs/fundamentals_window.hpp"
#include "eventsui/editor/editor_page_builder.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>

// Yields a lambda without captures that returns a reference to the named field of whichever
// definition it is given. The deduced reference type lets one macro serve bytes, numbers, texts
// and conditions alike, and because it is a reference, a read step can store through the same
// accessor that a show step reads from.
#define QV_FIELD(expr)                                                                                       \
    [](TEventDef & d) -> auto&                                                                               \
    {                                                                                                        \
        return d.expr;                                                                                       \
    }

namespace qv {

// Zero-based rows of the list in Indicators that IndicatorRowDelegate draws with a red triangle.
// They are matched by position, so inserting or moving an entry there means changing these numbers
// too.
bool MarkedIndicatorRow(int Row)
{
    return Row == 1 || Row == 7 || Row == 11 || Row == 13 || Row == 14;
}

namespace {

// Makes a change frame, sets it up and puts it on the page under the label. The object name is
// more than decoration: the editor window finds the three price bar frames again by exactly these
// strings.
TFFr_Changes* Frame(TPageBuilder& B, const char* Name, const char* Label, bool ShowSign, bool KeepNonActive,
                    const char* Plus, const char* Minus)
{
    auto* frame = new TFFr_Changes;
    frame->setObjectName(QString::fromLatin1(Name));
    frame->DoWhenFormCreate(-1, nullptr, ShowSign, KeepNonActive, Plus, Minus);
    B.AddControl(Label, frame);
    return frame;
}

// Binds a frame to a condition in both directions. The lambdas copy the frame pointer and the
// accessor because the page keeps the steps and runs them long after this call has returned.
template <class F> void Condition(TPageBuilder& B, TFFr_Changes* Frame, F Field)
{
    B.Show([=](TEventDef& d) { Frame->SetCondition(Field(d)); });
    B.Read([=](TEventDef& d) { Frame->GetCondition(Field(d)); });
}

// Two numbers drive the page: the bars of shift and the further distance back of the price
// compared with. With 5 and 2, the first price is 5 trades ago and the sentence ends in "than",
// the value kind and "7 trades ago".
void PriceRegression(TPageBuilder& B)
{
    QSpinBox* shift = B.Spin("SpinEdit4", 0, 1000, "Bars");
    B.SpinValue(shift, QV_FIELD(PriceMove.PRICE0));
    QSpinBox* ago = B.Spin("SpinEdit2", 0, 2, "trades ago");
    B.SpinValue(ago, QV_FIELD(PriceMove.PRICE2));
    std::vector<std::string> kinds(ValueKindNames.begin(), ValueKindNames.end());
    QComboBox* value = B.Combo("ComboBox3", kinds, "Price");
    // Set before the signals are connected further down, so it does not run the sentence update on
    // labels that do not exist yet.
    value->setCurrentIndex(3);
    B.ListIndex(value, QV_FIELD(PriceMove.PRICE5), ListRead::Plain);
    // The sentence the page reads as: <price> <shift> compared with <price> <shift + ago>.
    QLabel* panel14 = B.Text("Panel14", "");
    QLabel* label122 = B.Text("Label122", "current");
    QLabel* label77 = B.Text("Label77", "current");
    QLabel* compare = B.Text("Label_Compare", "Compare");
    QLabel* label19 = B.Text("Label19", "trades ago");
    QLabel* join = B.Text("Label_And", "and");
    QLabel* panel15 = B.Text("Panel15", "");
    QLabel* label123 = B.Text("Label123", "");
    // Captures the widget pointers by value, since the signals and the show step call it after
    // this function has ended.
    const auto update = [=] {
        const int s = shift->value(), t = ago->value();
        const QString kind = value->currentText();
        panel14->setText(kind);
        panel15->setText(kind);
        // A shift of 0 is worded as "current" and the distance as plain "trades ago". A shift of 5
        // gives "5 trades ago" for the first price and "+5 trades ago" after the distance.
        const QString shifted = QString::number(s) + QStringLiteral(" trades ago");
        label122->setText(s != 0 ? shifted : QStringLiteral("current"));
        label19->setText(s != 0 ? QStringLiteral("+") + shifted : QStringLiteral("trades ago"));
        label77->setText(s != 0 ? shifted : QStringLiteral("current"));
        label123->setText(QStringLiteral("than ") + kind + QStringLiteral(" ") + QString::number(s + t) +
                          QStringLiteral(" trades ago"));
        // A distance of 0 would compare a price with itself, so the second half of the sentence is
        // hidden and the page describes a single price.
        for (QWidget* w : std::initializer_list<QWidget*>{compare, join, label19, label123, panel15})
            w->setVisible(t != 0);
    };
    // The panel is the context object of the connections, so Qt drops them when the panel is
    // destroyed and the update is not called for labels that are gone.
    QObject::connect(value, &QComboBox::currentIndexChanged, panel14, update);
    QObject::connect(shift, &QSpinBox::valueChanged, panel14, update);
    QObject::connect(ago, &QSpinBox::valueChanged, panel14, update);
    // The signals stay silent when a definition brings the values the controls already hold, so
    // showing the page builds the sentence explicitly as well.
    B.Show([=](TEventDef&) { update(); });
    Condition(B, Frame(B, "FFr_Changes_Event34_Kind0", "Change", true, false, "Higher", "Lower"),
              QV_FIELD(PriceMove.PRICE3));
}

// Each of the three frames governs one part of the bar and has a picture that is visible while its
// condition is in use. The combination count in Panel17 is written by the editor window, not here.
void PriceBar(TPageBuilder& B)
{
    B.SpinValue(B.Spin("SpinEdit3", 0, 700, "trades ago from the current moment"),
                QV_FIELD(PriceBarShape.PRICE1));
    const char* const images[] = {"Image5", "Image6", "Image7"};
    // The order pairs each frame with the picture at the same index and with the field bound to it
    // below, so the three groups have to be changed together.
    TFFr_Changes* frames[3] = {
        Frame(B, "Fr_PriceEv_PrBarStruct_LowHigh", "High-Low=", false, true, "", ""),
        Frame(B, "Fr_PriceEv_PrBarStruct_OpenClose", "Close-Open=", true, true, "Positive", "Negative"),
        Frame(B, "Fr_PriceEv_PrBarStruct_LowOpen", "Open-Low=", false, true, "", "")};
    Condition(B, frames[0], QV_FIELD(PriceBarShape.PRICE3));
    Condition(B, frames[1], QV_FIELD(PriceBarShape.PRICE5));
    Condition(B, frames[2], QV_FIELD(PriceBarShape.PRICE7));
    for (int i = 0; i < 3; ++i) {
        QLabel* image = B.Text(images[i], "");
        TFFr_Changes* frame = frames[i];
        // Fills a scratch condition from the frame instead of looking at the definition, so the
        // picture follows what is on screen even before the pages are read.
        const auto follow = [=] {
            TChangeCondition c;
            c.Mode = ChangeNotUsed;
            frame->GetCondition(c);
            image->setVisible(ChangeConditionUsed(c));
        };
        // The editor's constructor later wraps this handler in one that also refreshes the
        // combination count. It has to be assigned while the page is built, or it would replace
        // that wrapper.
        frame->OnModeChange = follow;
        // Registered after the steps that load the frames, so the picture is judged by the
        // condition just shown.
        B.Show([=](TEventDef&) { follow(); });
    }
    B.Panel("Panel17");
}

// Gives a page that only displays its definition as text. No read step is registered, so
// ReadEventPages changes nothing in the definition through this panel.
void Description(TPageBuilder& B, const char* Name)
{
    // The cast is unchecked: B.Panel has to return a label here, or setText would act on an object
    // of another type.
    auto* panel = static_cast<QLabel*>(B.Panel(Name));
    B.Show([=](TEventDef& d) { panel->setText(platform::SymbolText(EventText(d, true, "MAXORB"))); });
}

void Wavelet(TPageBuilder& B)
{
    Description(B, "Panel18");
}

void Wave(TPageBuilder& B)
{
    Description(B, "Panel19");
}

void DoublePosition(TPageBuilder& B)
{
    Description(B, "Panel24");
}

void Terms(TPageBuilder& B)
{
    B.ListIndex(B.Chart("ComboBox_Ext_Rule_Rasw"), QV_FIELD(SignRulership.U_R_1), ListRead::Plain);
    B.PickBody(B.Pick("BitBtn_Ext_Rule_Obj1", "Planet"), QV_FIELD(SignRulership.U_R_2));
    B.PickBody(B.Pick("BitBtn_Ext_Rule_Obj2", "Planet"), QV_FIELD(SignRulership.U_R_3));
    // Rows are tied to the field by position, so the order of these entries must stay as it is.
    B.ListIndex(
        B.Combo("ComboBox_Ext_Rule_Kind",
                {"in Classical Ruler of", "in Detriment of", "in Egiptian Term of", "in Ptolemey Term of",
                 "in Face of", "in Decanate of", "in Exaltation of", "in Fall of", "in Modern Ruler of",
                 "in Modernd Detriment of", "in Classical Duad of", "in  Modern Duad of"}),
        QV_FIELD(SignRulership.U_R_4), ListRead::Plain);
    B.PickSet(B.Pick("BitBtn_Ext_Rule_Ruler", "Planets"), BodySetBodies, QV_FIELD(SignRulership.U_R_5));
    // The stored codes are not the row numbers of this list, so a pair of mapping functions
    // translates in each direction instead of the usual row binding.
    QComboBox* coord = B.Combo("ComboBox_Ext_Rule_Mera", {"Geo", "Helio", "In Mundo"});
    B.Show([=](TEventDef& d) {
        const int i = TermsCodeToIndex(d.SignRulership.U_R_6);
        // A code without a row gives a negative index. The list then keeps the row it had instead
        // of losing its selection.
        if (i >= 0) coord->setCurrentIndex(i);
    });
    B.Read([=](TEventDef& d) { d.SignRulership.U_R_6 = TermsIndexToCode(coord->currentIndex()); });
    B.ListIndex(B.Combo("ComboBox6", {"Position", "Ingress"}), QV_FIELD(_CM), ListRead::Guarded);
}

// The rows of the indicator list; the rows that need an orb carry a red triangle.
class IndicatorRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the whole row itself without calling the base class, so background, text and mark all
    // have to come from here.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        platform::Canvas canvas(painter);
        const bool selected = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
        canvas.brush.Style = platform::BrushStyle::Solid;
        canvas.brush.Color = selected ? 0xFFA128 : platform::clWhite;
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to reach the far
        // edge: a row starting at 0 and 200 wide has right() 199 and is filled to 200.
        canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        // With a clear brush the text is laid over the row's colour without a background of its
        // own.
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.font.Color = platform::clBlack;
        canvas.font.SetHeight(r.height() - 1);
        // The text starts 12 pixels in, which leaves the 9 pixels of the triangle and a small gap
        // free. Unmarked rows use the same indent, so the texts line up.
        canvas.TextOut(r.left() + 12, r.top(), platform::FromUnicode(index.data().toString()));
        if (MarkedIndicatorRow(index.row())) {
            canvas.pen.Color = platform::clRed;
            canvas.brush.Style = platform::BrushStyle::Solid;
            canvas.brush.Color = platform::clRed;
            // The tip of the triangle lies halfway down the row. A row from 20 to 39 puts it at
            // 29, by integer division.
            const int middle = (r.top() + r.bottom()) / 2;
            canvas.Polygon(
                {QPoint(r.left(), r.top()), QPoint(r.left() + 9, middle), QPoint(r.left(), r.bottom() - 1)});
        }
    }
};

// The chosen indicator decides which inputs apply, so the orb and the harmonic rows come and go
// with the list's row.
void Indicators(TPageBuilder& B)
{
    QComboBox* indicator = nullptr;
    B.ListIndex(
        indicator = B.Combo(
            "ComboBox5",
            {"Planetary Pictures Geo (0-180)", "Planetary Pictures Helio (0-180)",
             "Planetary Pictures Geo (0-360)", "Planetary Pictures Helio (0-360)",
             "Sum of Angle Separation Geo (-180..+180)", "Sum of Angle Separation Helio (-180..+180)",
             "Sum of Absolute Angle Separation Geo (0..+180)",
             "Sum of Absolute Angle Separation Helio (0..+180)", "Sum of Angle Separation (0..360 scale) Geo",
             "Sum of Angle Separation (0..360 scale) Helio", "Amount Midpoint Conjunctions Geo",
             "Amount Midpoint Conjunctions Helio", "Amount Midpoint Oppositions Geo",
             "Amount Midpoint Oppositions Helio", "Index of Cyclical Variation Geo",
             "Index of Cyclical Variation Helio", "Hoff Zodiacal Index",
             "Waxing Separations-Waning Separations Geo", "Waxing Separations-Waning Separations Helio"}),
        QV_FIELD(CycleIndex.I_1), ListRead::Plain);
    // A view does not own its delegate in Qt; making the combo box its parent is what gets it
    // deleted.
    indicator->setItemDelegate(new IndicatorRowDelegate(indicator));
    THEditMask* orb = B.Angle("HEditMask2", "Orb");
    B.AngleValue(orb, QV_FIELD(CycleIndex.I_2));
    B.PickSet(B.Pick("BitBtn30", "Planets"), BodySetBodies, QV_FIELD(CycleIndex.I_3));
    QSpinBox* harmonic = B.Spin("SpinEdit6", 1, 100, "H=");
    B.SpinValue(harmonic, QV_FIELD(CycleIndex.I_4));
    const auto follow = [=](int row) {
        // The orb belongs to the planetary pictures, rows 0 to 3, and the midpoint counts, rows 10
        // to 13. These numbers depend on the order of the list above.
        ShowRow(orb, (row >= 0 && row <= 3) || (row >= 10 && row <= 13));
        // Row 16, the Hoff index, takes no harmonic.
        ShowRow(harmonic, row != 16);
    };
    QObject::connect(indicator, &QComboBox::currentIndexChanged, orb, follow);
    // Needed besides the signal, which does not fire when the definition shown has the row already
    // selected.
    B.Show([=](TEventDef&) { follow(indicator->currentIndex()); });
}

void AspectStrength(TPageBuilder& B)
{
    B.PickSet(B.Pick("AdvAsp_BitBtn31", "Involved Objects"), BodySetBodies, QV_FIELD(AspectStrength.C_1));
    B.PickSet(B.Pick("AdvAsp_BitBtn32", "Aspects"), BodySetAspects, QV_FIELD(AspectStrength.C_3));
    B.SpinValue(B.Spin("AdvAsp_SpinEdit7", 3, 4, "Objects"), QV_FIELD(AspectStrength.C_2));
    B.AngleValue(B.Angle("AdvAsp_HEditMask3", "Orb"), QV_FIELD(AspectStrength.C_5));
    B.ListIndex(B.Combo("AdvAsp_ComboBox7", {"Geo", "Helio"}), QV_FIELD(AspectStrength.C_4), ListRead::Plain);
    B.ListIndex(B.Combo("AdvAsp_ComboBox72", {"One of the planet makes the aspects to other planets",
                                              "Close Figure - All planets are aspected"}),
                QV_FIELD(AspectStrength.C_6), ListRead::Plain);
    QComboBox* mode = B.Combo("AdvAsp_ComboBoxDiskrCont", {"Aspects is in orb", "Culmination"});
    // A mode of 2 or more has no entry in this list and shows as no selection.
    B.Show([=](TEventDef& d) { mode->setCurrentIndex(d._CM < 2 ? d._CM : -1); });
    // Row 0 is stored as 0 and everything else as 1, an empty selection included. The value -1
    // therefore does not reach the definition.
    B.Read([=](TEventDef& d) { d._CM = mode->currentIndex() == 0 ? 0 : 1; });
    B.ListIndex(B.Combo("AdvAsp_ComboBox_CulmKind",
                        {"To calculate culmination use AVERAGE ORB of all aspects", "DO NOT use culmination",
                         "To calculate culmination use EQUIDISTANT POINT (the same orb to two planets)"}),
                QV_FIELD(AspectStrength.C_7), ListRead::Plain);
}

void Techniques(TPageBuilder& B)
{
    B.PickSet(B.Pick("AstroTech_BitBtn_Obj1", "Planets"), BodySetBodies, QV_FIELD(ChartAspect.S_2));
    B.PickSet(B.Pick("AstroTech_BitBtn_Obj2", "Planets"), BodySetBodies, QV_FIELD(ChartAspect.S_4));
    B.PickSet(B.Pick("AstroTech_BitBtn_Asp", "Aspects"), BodySetAspects, QV_FIELD(ChartAspect.S_6));
    // Both chart lists start with the natal chart alone. FormShow refills them with the remaining
    // chart kinds each time the window is shown.
    B.ListIndex(B.Combo("AstroTech_ComboBox_Rasw1", {"Natal"}), QV_FIELD(ChartAspect.S_1), ListRead::Plain);
    B.ListIndex(B.Combo("AstroTech_ComboBox_Rasw2", {"Natal"}), QV_FIELD(ChartAspect.S_3), ListRead::Plain);
    B.AngleValue(B.Angle("AstTech_HEditMask_Orb", "Orb"), QV_FIELD(ChartAspect.S_5));
    B.ListIndex(
        B.Combo("AstTech_ComboBoxZod", {"Geo", "Helio", "Geo Latitude", "Declination", "Helio Latitude"}),
        QV_FIELD(ChartAspect.S_7), ListRead::Plain);
    B.ListIndex(B.Combo("AstTech_ComboBox_Cont", {"Aspects is in orb", "Culmination"}), QV_FIELD(_CM),
                ListRead::Plain);
    B.ListIndex(B.Combo("ComboBox11", {"All", "Apply", "Separate"}), QV_FIELD(ChartAspect.S_8),
                ListRead::Plain);
    B.ListIndex(B.Combo("ComboBox13",
                        {"All aspects", "NATAL aspects only", "NOT NATAL aspects only", "NOT SAME planet"}),
                QV_FIELD(ChartAspect.S_9), ListRead::Plain);
}

void Occultations(TPageBuilder& B)
{
    B.PickSet(B.Pick("BitBtn31_Occult", "Planets"), BodySetBodies, QV_FIELD(Occultation.U_1));
    B.PickSet(B.Pick("BitBtn32_Occult", "Planets"), BodySetBodies, QV_FIELD(Occultation.U_2));
    THEditMask* orb = B.Angle("HEditMask_Occult", "Orb");
    B.AngleValue(orb, QV_FIELD(Occultation.U_3));
    auto* radius = new QPushButton(QStringLiteral("Sun, Moon visible radius"));
    radius->setObjectName(QStringLiteral("SpeedButton2"));
    B.AddControl("", radius);
    // The button fills in an orb of 0.25 degrees, which is 15 minutes of arc. It changes the input
    // alone; the definition gets the value when the pages are read.
    QObject::connect(radius, &QPushButton::clicked, orb, [=] { orb->SetValue(DecimalToDms(0.25)); });
    B.ListIndex(B.Combo("ComboBox7_Occult", {"Aspects is in orb", "Culmination"}), QV_FIELD(_CM),
                ListRead::Plain);
}

void Fundamentals(TPageBuilder& B)
{
    auto* name = new QLineEdit;
    name->setObjectName(QStringLiteral("Edit1_Fund"));
    // The name cannot be typed, yet it is still written back on reading, so a text placed in the
    // box by code reaches the definition.
    name->setReadOnly(true);
    B.AddControl("Series", name);
    B.Show([=](TEventDef& d) { name->setText(platform::ToUnicode(d.Fundamental.F_1.Str())); });
    B.Read([=](TEventDef& d) { d.Fundamental.F_1.Assign(platform::FromUnicode(name->text())); });
    B.ListIndex(B.Combo("ComboBoxFunc_Fund", {"Value", "Ln", "ROC"}), QV_FIELD(Fundamental.F_6),
                ListRead::Plain);
    B.NumberValue(B.Number("NumInpLag_Fund", "Lag"), QV_FIELD(Fundamental.F_2));
    B.ListIndex(B.Combo("ComboBox7_Fund", {"No Range", "Inside Interval", "Outside Interval"}),
                QV_FIELD(Fundamental.F_5), ListRead::Plain);
    B.NumberValue(B.Number("NumInp3_Fund", "From"), QV_FIELD(Fundamental.F_3));
    B.NumberValue(B.Number("NumInp4_Fund", "To"), QV_FIELD(Fundamental.F_4));
    B.ListIndex(
        B.Combo("ComboBox7", {"Moment", "Moment when value increases", "Moment when value decreases"}),
        QV_FIELD(Fundamental.F_7), ListRead::Plain);
    auto* single = new QPushButton(QStringLiteral("Single events"));
    single->setObjectName(QStringLiteral("BitBtn33"));
    B.AddControl("", single);
    // The window is looked up at the click, not captured here, so the dialog gets the font the top
    // window has at that moment.
    QObject::connect(single, &QPushButton::clicked, single,
                     [single] { ShowFundamentalSingleEvents(single->window()->font()); });
    QTabWidget* kind = B.Tabs("PageControl2", {"Continuous", "Single Events"});
    // The tab follows the series chosen; the user does not turn it.
    kind->tabBar()->setEnabled(false);
    B.SubPage(kind, QV_FIELD(_CM));
}

void Step(TPageBuilder& B)
{
    B.PickSet(B.Pick("BitBtn31", "Planets"), BodySetBodies, QV_FIELD(Step.ST_1));
    QComboBox* coord = B.Combo("Step_ComboBox_Mera", {});
    // FormShow fills this list again with the same arguments, so a change here has to be made
    // there too.
    FillWords(coord, CoordinateWordsTen, 7);
    B.ListIndex(coord, QV_FIELD(Step.ST_2), ListRead::Guarded);
    KeepOffRowThree(coord);
    THEditMask* initial = B.Angle("HEditMask3", "Angle");
    B.AngleValue(initial, QV_FIELD(Step.ST_3));
    THEditMask* step = B.Angle("HEditMask4", "Step");
    B.AngleValue(step, QV_FIELD(Step.ST_4));
    QSpinBox* back = B.Spin("SpinEdit7", 0, 1296000, "Back");
    B.SpinValue(back, QV_FIELD(Step.ST_6));
    QSpinBox* forward = B.Spin("SpinEdit8", 0, 1296000, "Forward");
    B.SpinValue(forward, QV_FIELD(Step.ST_5));
    QLabel* range = B.Text("Panel23", "");
    // Shows the span that the steps cover around the starting angle. An angle of 10 with a step of
    // 2, 3 steps back and 5 forward gives 4 to 20.
    const auto update = [=] {
        // The text signals also arrive while an angle is half typed. An invalid input counts as 0,
        // so the line stays computable until the input is complete.
        const auto degrees = [](THEditMask* e) { return e->IsValid() ? e->RealValue() : 0.0; };
        const double a = degrees(initial), s = degrees(step);
        const double lower = a - back->value() * s, upper = a + forward->value() * s;
        const int row = coord->currentIndex();
        // These rows write the limits as zodiac positions and the others as latitudes. They are
        // positions in the coordinate list, so its order matters here.
        const bool zodiac = row == 0 || row == 1 || row == 2 || row == 8 || row == 10 || row == 13;
        const auto text = [zodiac](double v) {
            return zodiac ? ZodiacPositionToText(2, v) : LatitudeToText(2, v);
        };
        range->setText(platform::ToUnicode("ANGLE RANGE: " + text(lower) + " ... " + text(upper)));
    };
    QObject::connect(coord, &QComboBox::currentIndexChanged, range, update);
    QObject::connect(initial, &QLineEdit::textChanged, range, update);
    QObject::connect(step, &QLineEdit::textChanged, range, update);
    QObject::connect(back, &QSpinBox::valueChanged, range, update);
    QObject::connect(forward, &QSpinBox::valueChanged, range, update);
    // Runs after the inputs have been loaded, and also covers a definition whose values equal
    // those on screen.
    B.Show([=](TEventDef&) { update(); });
}

void Parallax(TPageBuilder& B)
{
    B.ListIndex(B.Combo("ComboBox8", {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn",
                                      "Uranus", "Neptune", "Pluto"}),
                QV_FIELD(Parallax.PAR_1), ListRead::Plain);
    B.ListIndex(B.Combo("ComboBox9", {"in minutes", "in seconds"}), QV_FIELD(Parallax.PAR_2),
                ListRead::Plain);
}

// Keeps the builder table without gaps for pages 36 to 39 and 44, to which nothing is added here.
void NoControls(TPageBuilder&) {}

} // namespace

// Pages must already hold at least 52 entries with their sheets set, as the editor's constructor
// arranges. Neither is checked here.
void BuildPages34To51(std::vector<TEditorPage>& Pages)
{
    // The position in the table is the page number less 34, so page 45 takes entry 11,
    // AspectStrength. Moving an entry puts its controls on another page.
    void (*const builders[])(TPageBuilder&) = {
        PriceRegression, PriceBar,     NoControls,   NoControls, NoControls, NoControls,
        Wavelet,         Wave,         Terms,        Indicators, NoControls, AspectStrength,
        Techniques,      Occultations, Fundamentals, Step,       Parallax,   DoublePosition};
    for (int k = 34; k <= 51; ++k) {
        TEditorPage& page = Pages[static_cast<std::size_t>(k)];
        // The builder lives for one turn of the loop. The page functions may use it while they
        // run, but their stored lambdas must capture widgets and not the builder.
        TPageBuilder builder(page, page.Sheet);
        builders[k - 34](builder);
    }
}

} // namespace qv
