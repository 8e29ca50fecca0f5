// Pages 14 "Calendar" to 33 "Experement." of the Events Model Editor.
#include "astro/chart/chart_options.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "events/editor/asteroid_check.hpp"
#include "events/editor/coordinate_maps.hpp"
#include "events/editor/page_rules.hpp"
#include "events/ui/dialogs/asteroid_dialogs.hpp"
#include "eventsui/editor/editor_page_builder.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

// Fills the sheets of twenty editor pages with controls and registers, for each control, how its
// value passes between the event record and the widget. BuildPages14To33 gives every page a
// TPageBuilder and calls that page's function, which adds controls and registers Show steps
// (record to widget) and Read steps (widget to record), either as lambdas or through helpers such
// as ListIndex and PickSet. Those helpers take an accessor made by QV_FIELD, which returns a
// reference, so one accessor can both read and write a field. Some Read steps test or correct a
// field that an earlier one wrote, so the order of registration matters.
#define QV_FIELD(expr)                                                                                       \
    [](TEventDef & d) -> auto&                                                                               \
    {                                                                                                        \
        return d.expr;                                                                                       \
    }

namespace qv {

namespace {

std::vector<std::string> DaysOfWeek()
{
    // Monday to Sunday, each by its ruler: Moon, Mars, Mercury, Jupiter, Venus, Saturn, Sun.
    std::vector<std::string> days;
    // The numbers are slots of BodyGlyphs, not weekday numbers. The first pass takes slot 1, the
    // Moon, and so the list opens with Monday; sorting the numbers would reorder the days.
    for (int ruler : {1, 4, 2, 5, 3, 6, 0})
        days.push_back("DAY " + BodyGlyphs[static_cast<std::size_t>(ruler)]);
    return days;
}

std::vector<std::string> DaysOfMonth()
{
    std::vector<std::string> days;
    for (int d = 1; d <= 31; ++d) {
        const int last = d % 10;
        // The teens have to be caught before the last digit is looked at, or 11, 12 and 13 would
        // become "11 st", "12 nd" and "13 rd". For 12, teen is true and gives "12 th"; for 22,
        // teen is false, the last digit is 2 and the item reads "22 nd".
        const bool teen = d >= 11 && d <= 13;
        const char* suffix = teen ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
        days.push_back(std::to_string(d) + " " + suffix);
    }
    return days;
}

void Calendar(TPageBuilder& B)
{
    QComboBox* mode = B.Combo("ComboBox__DayWeek_Cont", {"Continue", "Ingress"});
    // Any value of _CM other than 0 is shown as "Ingress", and the Read step below stores it as 1,
    // so only 0 and 1 come out of this page. An empty selection has index -1, which also reads as
    // 1.
    B.Show([=](TEventDef& d) { mode->setCurrentIndex(d._CM == 0 ? 0 : 1); });
    B.Read([=](TEventDef& d) { d._CM = mode->currentIndex() == 0 ? 0 : 1; });
    B.SubPage(B.Tabs("PageControl_Day", {"Day of Week", "Day of Month", "Month of Year", "Time",
                                         "Decimal Pattern", "Leap Year"}),
              QV_FIELD(Calendar.DAY1));
    TCheckListBox* week = B.CheckList("CheckListBox_DayWeek", DaysOfWeek());
    // The day labels end in a glyph from BodyGlyphs, which needs the symbol font to appear as a
    // planet sign.
    week->setFont(QFont(QString::fromLatin1(platform::kSymbolFontName)));
    B.CheckItems(week, 1, QV_FIELD(Calendar.DAY2));
    B.CheckItems(B.CheckList("CheckListBox_DayMonth", DaysOfMonth()), 1, QV_FIELD(Calendar.DAY3));
    // The month names of the English calendar, whatever the machine's locale.
    B.CheckItems(B.CheckList("CheckListBox_MonthYear", {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                                        "Aug", "Sep", "Oct", "Nov", "Dec"}),
                 1, QV_FIELD(Calendar.DAY4));
    QSpinBox* digit = B.Spin("SpinEdit9", 0, 9, "Year=XXX");
    // DAY7 is a set of digits, but the spin box holds a single one, so the smallest member stands
    // for the set. A negative result means there is no digit to show, and the box then keeps what
    // it had.
    B.Show([=](TEventDef& d) {
        const int smallest = SmallestYearDigit(d.Calendar.DAY7);
        if (smallest >= 0) digit->setValue(smallest);
    });
    // The whole set is replaced by a set of one: a box at 4 stores {4}, whatever DAY7 held before.
    B.Read([=](TEventDef& d) { d.Calendar.DAY7 = MakeByteSet({digit->value()}); });
    THEditMask* from = B.Angle("HEditMask5", "from", THEditMaskType::H24);
    THEditMask* till = B.Angle("HEditMask6", "till", THEditMaskType::H24);
    // DAY5 and DAY6 count minutes of the day, while the masks take hours in packed degree-minute
    // form. A value of 390 becomes 390 / 60.0 = 6.5 hours, which DecimalToDms turns into 6 hours
    // 30 minutes.
    B.Show([=](TEventDef& d) {
        from->SetValue(DecimalToDms(d.Calendar.DAY5 / 60.0));
        till->SetValue(DecimalToDms(d.Calendar.DAY6 / 60.0));
    });
    // Each mask is tested on its own: if "from" is incomplete, DAY5 keeps its old minutes while a
    // valid "till" is still stored. RealValue gives the hours as a decimal number, which
    // MinutesOfDay turns back into minutes.
    B.Read([=](TEventDef& d) {
        if (from->IsValid()) d.Calendar.DAY5 = MinutesOfDay(from->RealValue());
        if (till->IsValid()) d.Calendar.DAY6 = MinutesOfDay(till->RealValue());
    });
}

void VoidOfCourse(TPageBuilder& B)
{
    B.ListIndex(B.Chart("ComboBox_Course_Asp_Rasw"), QV_FIELD(VoidOfCourse.VC0), ListRead::Plain);
}

// The picture is a sum of four terms, each with a factor and a body, plus an offset. The two chart
// lists share one byte, PT9, so they are shown and read together and not through ListIndex.
void Picture(TPageBuilder& B)
{
    QComboBox* first = B.Chart("ComboBox_Pict_Kind1");
    QComboBox* second = B.Chart("ComboBox_Pict_Kind2");
    B.Show([=](TEventDef& d) {
        // PictureChartsOfCode fills a and b and reports whether the code stands for a pair of
        // charts. If it does not, both lists stay as they are.
        int a = 0, b = 0;
        if (PictureChartsOfCode(d.PictureAspect.PT9, a, b))
            first->setCurrentIndex(a), second->setCurrentIndex(b);
    });
    B.Read([=](TEventDef& d) {
        const int code = PictureChartsCode(first->currentIndex(), second->currentIndex());
        // A pair without a code comes back negative. The test must precede the cast, since -1 as
        // an unsigned byte would be stored as 255; the event keeps its former pair instead.
        if (code >= 0) d.PictureAspect.PT9 = static_cast<std::uint8_t>(code);
    });
    // All four factor lists are built from this one vector, so an index means the same factor in
    // every term. The index is what gets stored, so a new factor belongs at the end.
    const std::vector<std::string> factors = {"+", "-", "0", "+1/2", "-1/2", "+1/3", "-1/3"};
    B.ListIndex(B.Combo("ComboBox_Pict_Sign1", factors), QV_FIELD(PictureAspect.PT4), ListRead::Plain);
    B.BodyItem(B.BodyList("ComboBox_Pict_Obj1"), QV_FIELD(PictureAspect.PT1));
    B.ListIndex(B.Combo("ComboBox_Pict_Sign2", factors), QV_FIELD(PictureAspect.PT5), ListRead::Plain);
    B.BodyItem(B.BodyList("ComboBox_Pict_Obj2"), QV_FIELD(PictureAspect.PT2));
    B.ListIndex(B.Combo("ComboBox_Pict_Sign3", factors), QV_FIELD(PictureAspect.PT6), ListRead::Plain);
    B.BodyItem(B.BodyList("ComboBox_Pict_Obj3"), QV_FIELD(PictureAspect.PT3));
    // The fourth term lies outside the runs of the first three: its factor is PT65 and its body
    // PT35, where the others pair PT4 with PT1, PT5 with PT2 and PT6 with PT3.
    B.ListIndex(B.Combo("ComboBox_Pict_Sign5", factors), QV_FIELD(PictureAspect.PT65), ListRead::Plain);
    B.BodyItem(B.BodyList("ComboBox_Pict_Obj5"), QV_FIELD(PictureAspect.PT35));
    B.AngleValue(B.Angle("HEditMask_Pict_Offset", "Offset"), QV_FIELD(PictureAspect.PT100));
    B.PickSet(B.Pick("BitBtn_Pict_Asp", "Aspects"), BodySetAspects, QV_FIELD(PictureAspect.PT7));
    B.PickSet(B.Pick("BitBtn_Pict_Obj4", "Planets"), BodySetBodies, QV_FIELD(PictureAspect.PT8));
    // This choice goes into _CM of the event itself, not into PictureAspect. Other pages write the
    // same field, with other wordings for its values.
    B.ListIndex(B.Combo("ComboBox_Pict_Cont",
                        {"Find the time when the aspect is in orb", "Find the culmination of the aspect"}),
                QV_FIELD(_CM), ListRead::Guarded);
    B.AngleValue(B.Angle("HEditMask_Pict_Orb", "Orb"), QV_FIELD(PictureAspect.PT10));
    B.SpinValue(B.Spin("SpinEdit_Pict_H", 1, 12, "H="), QV_FIELD(PictureAspect.PT11));
    QComboBox* coord = B.Combo("ComboBox_Pict_Zodiac", {"Geo Longitude", "Right Asc", "Helio Longitude",
                                                        "Geo Latitude", "Declination"});
    // PT12 holds a code, not the position in the list, so both directions go through a conversion.
    // A code without a place in the list gives a negative index and leaves the selection alone.
    B.Show([=](TEventDef& d) {
        const int i = CoordCodeToIndexC(d.PictureAspect.PT12);
        if (i >= 0) coord->setCurrentIndex(i);
    });
    B.Read([=](TEventDef& d) {
        // With nothing selected the index is -1, which is no valid position to convert, so the
        // stored code is kept.
        if (coord->currentIndex() >= 0) d.PictureAspect.PT12 = CoordIndexToCodeC(coord->currentIndex());
    });
}

// The lists of bodies 0..9 by their glyphs (an item's index is its slot).
QComboBox* TenBodies(TPageBuilder& B, const char* Name)
{
    // The copy takes exactly the first ten glyphs, so BodyGlyphs must hold at least ten. Starting
    // at slot 0 without gaps is what lets the callers store the list index as the body number.
    std::vector<std::string> bodies(BodyGlyphs.begin(), BodyGlyphs.begin() + 10);
    QComboBox* box = B.Combo(Name, bodies);
    box->setFont(QFont(QString::fromLatin1(platform::kSymbolFontName)));
    return box;
}

void FirstBefore(TPageBuilder& B)
{
    B.ListIndex(B.Chart("ComboBox_First_Rasw"), QV_FIELD(FirstRisingBefore.FPB1), ListRead::Plain);
    B.ListIndex(TenBodies(B, "ComboBox_First_Obj1"), QV_FIELD(FirstRisingBefore.FPB2), ListRead::Plain);
    B.ListIndex(TenBodies(B, "ComboBox_First_Obj2"), QV_FIELD(FirstRisingBefore.FPB3), ListRead::Plain);
}

void Interception(TPageBuilder& B)
{
    B.ListIndex(B.Chart("ComboBox_Intercept_Rasw"), QV_FIELD(Interception.IPL1), ListRead::Plain);
    B.PickBody(B.Pick("BitBtn_Intercept_Obj", "Planet"), QV_FIELD(Interception.IPL2));
    // The chart that supplies the houses is chosen apart from the chart in IPL1, so the two may
    // differ.
    B.ListIndex(B.Chart("ComboBox_Intercept_HouseFrom", "Houses from"), QV_FIELD(Interception.IPL3),
                ListRead::Plain);
    B.SubPage(B.Tabs("PageControl_Intercepted", {"Planet in Intercepted House", "House Is Intercepted"}),
              QV_FIELD(Interception.IPL4));
    B.PickSet(B.Pick("BitBtn_Intercepted_House", "Houses"), BodySetHouses, QV_FIELD(Interception.IPL5));
}

void ZodiacReception(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Zod_Recept_Rasw"), QV_FIELD(ZodiacReception.ZR1), ListRead::Plain);
    B.ListIndex(TenBodies(B, "ZodReception_Obj1"), QV_FIELD(ZodiacReception.ZR2), ListRead::Plain);
    B.ListIndex(TenBodies(B, "ZodReception_Obj2"), QV_FIELD(ZodiacReception.ZR3), ListRead::Plain);
}

void HouseReception(TPageBuilder& B)
{
    B.ListIndex(B.Chart("House_Recept_Rasw"), QV_FIELD(HouseReception.HR1), ListRead::Plain);
    B.SpinValue(B.Spin("HReception_H1", 1, 12, "House"), QV_FIELD(HouseReception.HR2));
    B.SpinValue(B.Spin("HReception_H2", 1, 12, "House"), QV_FIELD(HouseReception.HR3));
}

// RS3 picks one of seven conditions, and each has its own controls on a sub-page. The kind list
// and the tabs carry the same seven captions in the same order, so one index serves both; an entry
// added to one must be added to the other at the same place.
void RuleStatus(TPageBuilder& B)
{
    B.ListIndex(B.Chart("Hous_Rule_Stattus_Rasw"), QV_FIELD(HouseRuler.RS1), ListRead::Plain);
    B.ListIndex(B.Chart("ComboBox_Rule_Use_House_From", "House From"), QV_FIELD(HouseRuler.RS1A),
                ListRead::Plain);
    B.SpinValue(B.Spin("Rule_H", 1, 12, "Ruler of house"), QV_FIELD(HouseRuler.RS2));
    QComboBox* kind =
        B.Combo("Rule_Kind", {"In Zodiac", "In House", "Direct/Retrograde", "Aspect to another Rule",
                              "Zodiac position Dignity", "House Position Dignity", "Intercepted"});
    QTabWidget* pages =
        B.Tabs("PageControl1", {"In Zodiac", "In House", "Direct/Retrograde", "Aspect to another Rule",
                                "Zodiac position Dignity", "House Position Dignity", "Intercepted"});
    B.ListIndex(kind, QV_FIELD(HouseRuler.RS3), ListRead::Plain);
    // The tab is set here as well as by the signal below, because the combo box signals only when
    // its index changes. An RS3 beyond the last tab leaves the current tab in front.
    B.Show([=](TEventDef& d) {
        if (d.HouseRuler.RS3 < pages->count()) pages->setCurrentIndex(d.HouseRuler.RS3);
    });
    // The sub-page follows the kind list; the user does not turn it.
    QObject::connect(kind, &QComboBox::currentIndexChanged, pages, [=](int i) {
        // The index is -1 when the list loses its selection; the tab then stays where it is.
        if (i >= 0 && i < pages->count()) pages->setCurrentIndex(i);
    });
    B.PickSet(B.Pick("Rule_In_Zod", "Signs"), BodySetSigns, QV_FIELD(HouseRuler.RS4));
    B.PickSet(B.Pick("Rule_In_H", "Houses"), BodySetHouses, QV_FIELD(HouseRuler.RS5));
    B.PickSet(B.Pick("Rule_Asp", "Aspects"), BodySetAspects, QV_FIELD(HouseRuler.RS8));
    B.SpinValue(B.Spin("Rule_H1", 1, 12, "House"), QV_FIELD(HouseRuler.RS7));
    B.AngleValue(B.Angle("Rule_Orb", "Orb"), QV_FIELD(HouseRuler.RS9));
    B.ListIndex(B.Combo("Rule_DirRetro", {"Direct", "Retrograde"}), QV_FIELD(HouseRuler.RS6),
                ListRead::Plain);
    QComboBox* zodiacDignity =
        B.Combo("ComboBox_SRule_Dignity1", {"Dignity", "Exalted", "Detrement", "Fall"});
    QComboBox* houseDignity = B.Combo("ComboBox_SRule_Dignity2", {"Dignity", "Exalted", "Detrement", "Fall"});
    // Both dignity lists share RS10, so both show the same value. Anything from 4 up has no item
    // and becomes -1, which clears the selection.
    B.Show([=](TEventDef& d) {
        const int i = d.HouseRuler.RS10 < 4 ? d.HouseRuler.RS10 : -1;
        zodiacDignity->setCurrentIndex(i);
        houseDignity->setCurrentIndex(i);
    });
    // RS3 decides which of the two lists is read: 4 is "Zodiac position Dignity", 5 is "House
    // Position Dignity", and for other kinds RS10 stays untouched. This relies on the kind list's
    // Read having set RS3 already, so it must stay registered after it. An empty selection is
    // stored as 255 (-1 as a byte), which the Show step above turns back into no selection.
    B.Read([=](TEventDef& d) {
        if (d.HouseRuler.RS3 == 4)
            d.HouseRuler.RS10 = static_cast<std::uint8_t>(zodiacDignity->currentIndex());
        if (d.HouseRuler.RS3 == 5)
            d.HouseRuler.RS10 = static_cast<std::uint8_t>(houseDignity->currentIndex());
    });
}

void Stellium(TPageBuilder& B)
{
    B.SpinValue(B.Spin("SpinEdit_InSector_N", 2, 12, "At least"), QV_FIELD(Stellium.IS4));
    B.ListIndex(B.Chart("ComboBox_InSector_Rasw"), QV_FIELD(Stellium.IS1), ListRead::Plain);
    B.PickSet(B.Pick("BitBtn_InSector_Obj", "Planets"), BodySetBodies, QV_FIELD(Stellium.IS3));
    B.AngleValue(B.Angle("HEditMask_InSector_Arc", "Sector"), QV_FIELD(Stellium.IS5));
    B.SpinValue(B.Spin("SpinEdit_InSector_H", 1, 100, "H="), QV_FIELD(Stellium.IS2));
    B.ListIndex(B.Combo("ComboBox_InSector_Mera", {"Geo", "Helio"}), QV_FIELD(Stellium.IS7), ListRead::Plain);
    THEditMask* centre = B.Angle("HEditMask_InSector_Arc_Center", "Center of Gravity");
    QCheckBox* use = B.Check("CheckBox_InSector_Use", "Use");
    B.Show([=](TEventDef& d) {
        // The value 1e10 marks an event without a given centre. The exact comparison works because
        // the marker is assigned as a constant and never calculated, and it lies far outside any
        // angle.
        const bool given = d.Stellium.IS6 != 1e10;
        // IS6 holds decimal degrees and the mask wants the packed form, so 15.5 is shown as 15
        // degrees 30 minutes. Without a centre the mask shows 0, so that the marker never reaches
        // it.
        centre->SetValue(given ? DecimalToDms(d.Stellium.IS6) : 0.0);
        use->setChecked(given);
    });
    B.Read([=](TEventDef& d) {
        // The marker is written first, so clearing the check box is enough to drop the centre,
        // whatever the mask still shows. With the box checked and an invalid mask, 0.0 is stored;
        // the former angle is not kept as on other pages.
        d.Stellium.IS6 = 1e10;
        if (use->isChecked()) d.Stellium.IS6 = centre->IsValid() ? centre->RealValue() : 0.0;
    });
}

void Dignity(TPageBuilder& B)
{
    B.ListIndex(B.Chart("ComboBox_Dignity_Rasw"), QV_FIELD(Dignity.PD1), ListRead::Plain);
    // One dignity list serves both kinds of position: PD2 holds the position and PD3 the dignity.
    // RuleStatus differs in this, with a separate list for each.
    B.ListIndex(B.Combo("ComboBox_Dignity_Zod", {"Zodiac Position", "House Position"}), QV_FIELD(Dignity.PD2),
                ListRead::Plain);
    B.ListIndex(B.Combo("ComboBox_Dignity_Dignity", {"Dignity", "Exalted", "Detrement", "Fall"}),
                QV_FIELD(Dignity.PD3), ListRead::Plain);
    B.PickSet(B.Pick("BitBtn_Dignity_Planets", "Planets"), BodySetBodies, QV_FIELD(Dignity.PD4));
}

void MoonAspects(TPageBuilder& B)
{
    B.ListIndex(B.Chart("ComboBox_MoonAspect_Rasw"), QV_FIELD(MoonFirstLastAspect.MA1), ListRead::Plain);
    B.ListIndex(
        B.Combo("ComboBox_MoonAspect_Kind", {"First Aspect", "Last Aspect", "Aspect before Void of Course"}),
        QV_FIELD(MoonFirstLastAspect.MA2), ListRead::Plain);
    B.PickSet(B.Pick("BitBtn_MoonAspect_Asp", "Aspects"), BodySetAspects, QV_FIELD(MoonFirstLastAspect.MA5));
    // This page keeps two separate sets of bodies, MA3 from "Planets" and MA3A from "Use"; they
    // are picked and stored independently.
    B.PickSet(B.Pick("BitBtn_MoonAspect_Planet", "Planets"), BodySetBodies,
              QV_FIELD(MoonFirstLastAspect.MA3));
    B.PickSet(B.Pick("BitBtn_MoonAspect_Use_Objects", "Use"), BodySetBodies,
              QV_FIELD(MoonFirstLastAspect.MA3A));
    B.PickRuler(B.Pick("BitBtn_MoonAspect_Planet_Status", "Status"), QV_FIELD(MoonFirstLastAspect.MA4));
}

// Gives the memo's text line by line in the program's own code page. Empty lines are kept: an
// empty memo gives one empty string, not an empty vector, and a final line break adds an empty
// last entry. Whoever takes the lines has to cope with those.
std::vector<std::string> MemoLines(const QPlainTextEdit* Memo)
{
    std::vector<std::string> lines;
    for (const QString& line : Memo->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(platform::FromUnicode(line));
    return lines;
}

QPushButton* AsteroidButton(TPageBuilder& B, const char* Name, const char* Caption, const char* Hint)
{
    auto* b = new QPushButton(QString::fromLatin1(Caption));
    b->setObjectName(QString::fromLatin1(Name));
    // Hint must point to a string, as its first character is read; an empty one means no tool tip.
    if (*Hint) b->setToolTip(QString::fromLatin1(Hint));
    B.AddControl("", b);
    return b;
}

std::filesystem::path AsteroidListFile(const std::string& Chosen)
{
    // Loading and saving both pass the chosen name through here, so the same typed name leads to
    // the same file. A name without an extension gets one, and another extension is replaced:
    // "set.txt" becomes "set" with the list extension. Only the part after the last dot counts.
    return std::filesystem::path(Chosen).replace_extension(AsteroidListExtension);
}

platform::FileDialogOptions AsteroidListDialog(const char* Title)
{
    platform::FileDialogOptions o;
    o.title = Title;
    o.filter = "Asteroid lists (*.asteroid_list)|*.asteroid_list";
    o.initialDir = ProgramPath(ProgramFolder()).string();
    return o;
}

// The asteroid list buttons of the page.
void AsteroidListButtons(TPageBuilder& B, QPlainTextEdit* Memo)
{
    // Memo is the context object of each connection here, so Qt drops the connections when the
    // memo is destroyed and no handler runs with a dead pointer. The handlers work on the memo's
    // text alone; the event gets the list only in the Read step of Asteroids.
    QObject::connect(AsteroidButton(B, "BitBtn19", "Load", "Load List"), &QPushButton::clicked, Memo, [=] {
        const auto name = platform::OpenFileName(AsteroidListDialog("Load List"));
        // A cancelled dialog gives no name, and the memo keeps its text.
        if (!name) return;
        std::ifstream in(AsteroidListFile(*name), std::ios::binary);
        if (!in) {
            platform::ShowMessage("The asteroid list \"" + AsteroidListFile(*name).string() +
                                  "\" cannot be read");
            return;
        }
        // The file is read completely before the memo is touched, and its text replaces the former
        // list. An empty file gives an empty string and so clears the memo.
        std::ostringstream text;
        text << in.rdbuf();
        Memo->setPlainText(platform::ToUnicode(text.str()));
    });
    QObject::connect(AsteroidButton(B, "BitBtn20", "Save", "Save List"), &QPushButton::clicked, Memo, [=] {
        const auto name = platform::SaveFileName(AsteroidListDialog("Save List"));
        if (!name) return;
        // An exception must not escape from a handler called by Qt's event loop, so a failure in
        // the conversion or the writing ends in a message here. The memo is unchanged and the user
        // can save again.
        try {
            std::string text = platform::FromUnicode(Memo->toPlainText());
            // The last line gets its line break if it lacks one, so "433" is written as "433" plus
            // a newline. An empty memo stays an empty file, not a file with one blank line.
            if (!text.empty() && text.back() != '\n') text += '\n';
            platform::SaveFileAtomically(AsteroidListFile(*name), text);
        } catch (const std::exception& e) {
            platform::ShowMessage(std::string("The asteroid list cannot be saved: ") + e.what());
        }
    });
    QObject::connect(AsteroidButton(B, "BitBtn23", "48", "48 Most Importan Asteroids"), &QPushButton::clicked,
                     Memo, [=] {
                         // The ready-made list replaces the memo's text, unlike "Add" below, which
                         // appends to it.
                         QStringList lines;
                         for (const std::string& line : ImportantAsteroidLines())
                             lines << QString::fromStdString(line);
                         Memo->setPlainText(lines.join(QLatin1Char('\n')));
                     });
    // The asteroids chosen in 'Asteroid List' are added by number, one line each.
    QObject::connect(AsteroidButton(B, "BitBtn15", "Add", ""), &QPushButton::clicked, Memo, [=] {
        GlyphRecord glyph;
        const auto chosen = OpenAsteroidList(0, EditorAsteroidLimit, glyph);
        if (!chosen) return;
        for (const std::string& entry : *chosen) {
            const auto fields = AsteroidFields(entry);
            // The second field of an entry is the one that goes into the memo, and an entry with
            // fewer than two fields is passed over. Nothing compares it with the lines already
            // there, so choosing an asteroid twice gives two lines.
            if (fields.size() > 1) Memo->appendPlainText(platform::ToUnicode(fields[1]));
        }
    });
    QObject::connect(AsteroidButton(B, "SpeedButton1", "Clear", ""), &QPushButton::clicked, Memo,
                     [=] { Memo->clear(); });
    QObject::connect(AsteroidButton(B, "BitBtn37", "Check", ""), &QPushButton::clicked, Memo, [=] {
        // The check uses the data files (use mode 2) with settings of its own; the program's stay.
        TChartOptions options = ChartOptions;
        options.Use_Swiss_Ephem_Status = 2;
        options.Swiss_Ephem_Loaded = true;
        // The lines come from the memo as it stands, including edits not yet read into the event.
        // The check only reports; it gets a copy of the lines and cannot change the list.
        ShowInfoList("Asteroids", CheckAsteroids(MemoLines(Memo), SwissSettingsOf(options)), "");
    });
}

void Asteroids(TPageBuilder& B)
{
    B.ListIndex(B.Chart("ComboBox_AsteroidAsteroid_Rasw"), QV_FIELD(AsteroidAspect.ATA1), ListRead::Plain);
    // The asteroid list and its buttons, usable while the Swiss Ephemeris is (the timer's page rule;
    // the marker beside it shows the same).
    B.Group("Panel_Asteroids");
    QPlainTextEdit* memo = B.Memo("Memo_Asteroid_Set", "Asteroids");
    B.Show([=](TEventDef& d) {
        memo->clear();
        memo->setPlainText(platform::ToUnicode(AsteroidListText(d.AsteroidAspect.ATA2)));
    });
    B.Read([=](TEventDef& d) {
        // ATA2 is passed by reference and filled from the lines. A false result brings up the
        // message about the limit on the number of asteroids.
        if (!AsteroidListFromLines(MemoLines(memo), d.AsteroidAspect.ATA2))
            platform::MessageBox(AsteroidLimitMessage(), "");
    });
    AsteroidListButtons(B, memo);
    B.EndGroup();
    // The marker is made after EndGroup, so it lies outside the panel that holds the memo and
    // buttons. It has no Show or Read step, because its look is no part of the event.
    auto* marker = new QLabel;
    marker->setObjectName(QStringLiteral("Shape_Asteroids"));
    marker->setFixedSize(12, 12);
    B.AddControl("Swiss Ephemeris", marker);
    B.PickSet(B.Pick("BitBtn_Asteroid_Asp", "Aspects"), BodySetAspects, QV_FIELD(AsteroidAspect.ATA3));
    B.ListIndex(B.Chart("ComboBox_Asteroid_PlanetRasw"), QV_FIELD(AsteroidAspect.ATA4), ListRead::Plain);
    B.PickSet(B.Pick("BitBtn_Asteroid_PlanetSet", "Planets"), BodySetBodies, QV_FIELD(AsteroidAspect.ATA5));
    B.AngleValue(B.Angle("HEditMask_Asteroid_Orb", "Orb"), QV_FIELD(AsteroidAspect.ATA6));
    B.ListIndex(B.Combo("ComboBox_AsteroidContinue",
                        {"Find the time when the aspect is in orb", "Find the culmination of the aspect"}),
                QV_FIELD(_CM), ListRead::Plain);
    B.ListIndex(B.Combo("ComboBox10", {"Geo", "Helio", "Declination", "Geo Latitude", "Helio Latitude"}),
                QV_FIELD(AsteroidAspect.ATA7), ListRead::Plain);
}

// The years of the "Age" page as typed text (a decimal comma reads too); text that is no number keeps
// the value (the editor refuses it with the number inputs' message before it adds the event).
template <class F> void Years(TPageBuilder& B, const char* Name, const char* Label, F Field)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(Name));
    // Field is copied into both lambdas, since the parameter itself is gone once Years returns.
    // Inside them the copy is const, so Field must be callable as const, which the accessors from
    // QV_FIELD are.
    B.Show([=](TEventDef& d) { edit->setText(platform::ToUnicode(FloatToFixedText(10, 4, Field(d)))); });
    B.Read([=](TEventDef& d) {
        double v = 0;
        // The number goes into a local first and reaches the field only after a successful
        // conversion, so a half-typed text cannot overwrite the stored years with 0. Blanks around
        // the number are trimmed first.
        if (TextToFloatOk(platform::FromUnicode(edit->text().trimmed()), v)) Field(d) = v;
    });
    B.AddControl(Label, edit);
}

void Age(TPageBuilder& B)
{
    B.ListIndex(B.Combo("ComboBox_TrsTime_Kind", {"Till", "After", "Between"}), QV_FIELD(TransitDataAge.TST1),
                ListRead::Plain);
    // Both year inputs are shown and read whichever kind is chosen, so a second value survives a
    // switch from "Between" to "Till" and back.
    Years(B, "MaskEdit_TrsTime_T1", "Years", QV_FIELD(TransitDataAge.TST2));
    Years(B, "MaskEdit_TrsTime_T2", "Years", QV_FIELD(TransitDataAge.TST3));
}

void Cycles(TPageBuilder& B)
{
    // The position in this list is the number kept in NEV1, so the "Under Construction" and
    // "Reserved" entries must stay to hold their places. "Triangle Wave" is item 25 only because
    // four reserved entries fill 21 to 24; removing one would change the meaning of stored events.
    QComboBox* kind =
        B.Combo("ComboBox_NumKind", {"Const",
                                     "Solar System Center of Mass (CM) -Radius",
                                     "Solar System Center of Mass (CM) minus Jupiter- Longitude",
                                     "Solar System Center of Mass (CM) rate of change (ROC) - Radius",
                                     "Static Cycle",
                                     "Under Construction",
                                     "Gravitation Force (Geocentric)",
                                     "Rate of Change (ROC) of Gravitation Force (Geocentric)",
                                     "Tidal Force (Geocentric)",
                                     "ROC of Tidal Force (Geocentric)",
                                     "Gravitational Potential (Geocentric)",
                                     "ROC of Gravitational Potential (Geocentric)",
                                     "Gravitation Force (Heliocentric)",
                                     "ROC of Gravitation Force (Heliocentric)",
                                     "Tidal Force (Heliocentric)",
                                     "ROC of Tidal Force (Heliocentric)",
                                     "Gravitational Potential (Heliocentric)",
                                     "ROC of Gravitational Potential (Heliocentric)",
                                     "Solar System Center of Mass (CM) - Latitude",
                                     "Solar System Center of Mass (CM)  out of Solar Surface",
                                     "Tidal Force Horizontal (Geocentric)",
                                     "Reserved",
                                     "Reserved",
                                     "Reserved",
                                     "Reserved",
                                     "Triangle Wave"});
    B.ListIndex(kind, QV_FIELD(NumericSeries.NEV1), ListRead::Plain);
    B.ListIndex(B.Chart("ComboBox_NumRasw"), QV_FIELD(NumericSeries.NEV2), ListRead::Plain);
    B.NumberValue(B.Number("NumInp_Num_Cycle", "Period"), QV_FIELD(NumericSeries.NEV3));
    B.AngleValue(B.Angle("HEditMask_Num_AddAngle", "Add Angle", THEditMaskType::LPlusMinus360),
                 QV_FIELD(NumericSeries.NEV4));
    QComboBox* body = B.Combo("ComboBox_NumObjGravit", {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter",
                                                        "Saturn", "Uranus", "Neptune"});
    B.ListIndex(body, QV_FIELD(NumericSeries.NEV8), ListRead::Plain);
    // Items 6 to 17 run from "Gravitation Force (Geocentric)" to "ROC of Gravitational Potential
    // (Heliocentric)", and the body list is shown for those. The bounds are tied to the order of
    // the captions above. Hiding the list does not unbind it: NEV8 is still shown and read.
    const auto follow = [=](int i) { body->setVisible(i >= 6 && i <= 17); };
    QObject::connect(kind, &QComboBox::currentIndexChanged, body, follow);
    // The signal comes only with a change of index, so the first state has to be set by hand;
    // otherwise the body list would stay visible until the user picked another kind.
    follow(kind->currentIndex());
    B.NumberValue(B.Number("NumInp2", "Curvature"), QV_FIELD(NumericSeries.NEV9));
}

void AngleDifference(TPageBuilder& B)
{
    B.ListIndex(B.Chart("ComboBox_NumAngl_Rasw"), QV_FIELD(AngleSeries.NUMANGL1), ListRead::Plain);
    B.BodyItem(B.BodyList("ComboBox_NumAngl_Obj1"), QV_FIELD(AngleSeries.NUMANGL2), true);
    B.BodyItem(B.BodyList("ComboBox_NumAngl_Obj2"), QV_FIELD(AngleSeries.NUMANGL3), true);
    QComboBox* quantity = B.Combo("ComboBox_NumAngl_Kind", {"Position", "Speed", "Acceleration"});
    B.ListIndex(quantity, QV_FIELD(AngleSeries.NUMANGL5), ListRead::Plain);
    QComboBox* coord = B.Combo("ComboBox_NumAngl_Mera",
                               {"Geo", "Helio", "Declination", "Phase", "In Mundo", "Geo Latitude",
                                "Helio Latitude", "Distance to Earth", "Distance to Sun", "Right Ascension"});
    // NUMANGL4 holds a code and not the list position. A code without an item gives a negative
    // index, and the selection then stays as it was.
    B.Show([=](TEventDef& d) {
        const int i = AngleDiffCodeToIndex(d.AngleSeries.NUMANGL4);
        if (i >= 0) coord->setCurrentIndex(i);
    });
    B.Read([=](TEventDef& d) { d.AngleSeries.NUMANGL4 = AngleDiffIndexToCode(coord->currentIndex()); });
    QComboBox* function = B.Combo("ComboBox_NumAngl_Func", {"Value Itself",
                                                            "Sin",
                                                            "Cos",
                                                            "Max",
                                                            "Min",
                                                            "Extremum",
                                                            "Value=0",
                                                            "Value=0 from S->N",
                                                            "Value=0 from N->S",
                                                            "North",
                                                            "South",
                                                            "Out of Bound (Decl>23.27 deg)",
                                                            "Out of Bound North",
                                                            "Out of Bound South",
                                                            "Out of Bound + Max North Decl",
                                                            "Out of Bound + Max South Decl",
                                                            "Out of Bound + Max Decl",
                                                            "Angle Separation (0..360 scale)",
                                                            "Sin Triangle Wave",
                                                            "Cos Triangle Wave",
                                                            "Angle Separation (-180..+180 scale) ",
                                                            "Reaches Max North",
                                                            "Reaches Max South",
                                                            "Parallax"});
    B.ListIndex(function, QV_FIELD(AngleSeries.NUMANGL6), ListRead::Plain);
    B.SpinValue(B.Spin("SpinEdit_NumAngl_H", 1, 300, "H"), QV_FIELD(AngleSeries.NUMANGL7));
    // This step corrects what the two ListIndex steps above have read, so it has to be registered
    // after them.
    B.Read([=](TEventDef& d) {
        // No selection reads as the first item of these three lists.
        if (quantity->currentIndex() < 0) d.AngleSeries.NUMANGL5 = 0;
        if (function->currentIndex() < 0) d.AngleSeries.NUMANGL6 = 0;
        // The page has no control for _CM; it follows from the chosen function, 1 for an instant
        // and 0 otherwise. The test comes after the correction above, so that an empty selection
        // is judged as function 0, "Value Itself".
        d._CM = AngleFunctionIsInstant(d.AngleSeries.NUMANGL6) ? 1 : 0;
    });
    // The triangle waves' curvature, shown for those two functions (the timer's page rule).
    B.Group("Panel20");
    B.NumberValue(B.Number("NumInp1", "Curviture"), QV_FIELD(AngleSeries.NUMANGL8));
    B.EndGroup();
    // The added angle is kept in its packed form.
    THEditMask* add = B.Angle("HEditMask1", "Add Angle", THEditMaskType::LPlusMinus360);
    // The field already has the form the mask works with, so SetValue and Value pass it unchanged.
    // Calling DecimalToDms or RealValue here, as the centre in Stellium needs, would convert the
    // angle once too often.
    B.Show([=](TEventDef& d) { add->SetValue(d.AngleSeries.NUMANGL9); });
    B.Read([=](TEventDef& d) {
        // An incomplete or invalid mask leaves the stored angle as it was.
        if (add->IsValid()) d.AngleSeries.NUMANGL9 = add->Value();
    });
}

void PlanetaryHours(TPageBuilder& B)
{
    B.PickSet(B.Pick("BitBtn_PlanetaryH_S", "Planets"), BodySetBodies, QV_FIELD(PlanetaryHour.PL_HOURS1));
    B.ListIndex(B.Combo("ComboBox15", {"Position", "Ingress"}), QV_FIELD(_CM), ListRead::Guarded);
    B.ListIndex(B.Combo("ComboBox4", {"Planetary Hours", "Lunar Day"}), QV_FIELD(PlanetaryHour.PL_HOURS2),
                ListRead::Plain);
    // The day is bound without a condition, so it is kept even while "Planetary Hours" is chosen.
    B.SpinValue(B.Spin("SpinEdit5", 1, 31, "Day"), QV_FIELD(PlanetaryHour.PL_HOURS3));
}

void Experimental(TPageBuilder& B)
{
    B.ListIndex(B.Combo("ComboBox_Planetary_Time_Metric", {"Geo", "Helio"}), QV_FIELD(TimeWave.METR1),
                ListRead::Plain);
    B.ListIndex(B.Combo("ComboBox_Planetary_Time_Func", {"Sin", "Cos"}), QV_FIELD(TimeWave.METR11),
                ListRead::Plain);
    // Both body lists use this order, and the stored value is the position in it: 0 for the Sun, 6
    // for Saturn.
    const std::vector<std::string> bodies = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"};
    B.ListIndex(B.Combo("ComboBox_Planetary_Time_Obj1", bodies), QV_FIELD(TimeWave.METR2), ListRead::Plain);
    B.ListIndex(B.Combo("ComboBox_Planetary_Time_Obj2", bodies), QV_FIELD(TimeWave.METR3), ListRead::Plain);
    B.NumberValue(B.Number("NumInp_Planetary_Time_Scale", "Scale"), QV_FIELD(TimeWave.METR4));
    B.ListIndex(B.Combo("ComboBox__Planetary_Time_Algorithm",
                        {"Algorithm A", "Algorithm B", "Algorithm C", "Algorithm D"}),
                QV_FIELD(TimeWave.METR5), ListRead::Plain);
    // No control here sets _CM, so it is put to 0 at every read. Without this, a value chosen on
    // another page for the same record would remain in an event of this kind.
    B.Read([](TEventDef& d) { d._CM = 0; });
}

// Holds the place of pages 22, 27 and 28 in the table below, so that the later builders keep their
// positions and the loop needs no test for an empty entry.
void NoControls(TPageBuilder&) {}

} // namespace

// Pages is indexed by page number and must already hold at least 34 entries, because operator[]
// does not check the range. The pages before 14 are left alone.
void BuildPages14To33(std::vector<TEditorPage>& Pages)
{
    // The position in the table is the page number less 14: page 26 takes entry 12, Asteroids, and
    // page 33 takes entry 19, Experimental. The table needs exactly twenty entries, and leaving
    // one out would shift every later page to the wrong controls.
    void (*const builders[])(TPageBuilder&) = {
        Calendar,   VoidOfCourse, Picture,  FirstBefore,     Interception,   ZodiacReception, HouseReception,
        RuleStatus, NoControls,   Stellium, Dignity,         MoonAspects,    Asteroids,       NoControls,
        NoControls, Age,          Cycles,   AngleDifference, PlanetaryHours, Experimental};
    for (int k = 14; k <= 33; ++k) {
        TEditorPage& page = Pages[static_cast<std::size_t>(k)];
        // The builder lives for one pass of the loop only, while the steps registered through it
        // run later. For that reason the page functions capture widgets in their lambdas and never
        // B itself.
        TPageBuilder builder(page, page.Sheet);
        builders[k - 14](builder);
    }
}

} // namespace qv
