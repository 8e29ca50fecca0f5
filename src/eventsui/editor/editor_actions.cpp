// The Events Model Editor's action buttons on its pages: the four "Standard Criteria" buttons and the
// note of the 'Orbit' page that leads to the last of them.
#include "eventsui/editor/events_model_editor.hpp"

#include "events/editor/editor_pages.hpp"
#include "eventsui/editor/dialogs/standard_criteria_window.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace qv {

namespace {

struct CriteriaButton
{
    const char* Name;
    int Kind;
    int DialogPage;
};

constexpr CriteriaButton CriteriaButtons[] = {
    {"BitBtn10", EventKind::ZodiacPosition, 0},
    {"BitBtn8", EventKind::Motion, 1},
    {"BitBtn11", EventKind::Aspect, 2},
    {"BitBtn16", EventKind::AngleSeries, 3},
};

// Clicks on a label turned into a call.
class ClickFilter : public QObject
{
public:
    ClickFilter(QObject* Parent, std::function<void()> OnClick) : QObject(Parent), click_(std::move(OnClick)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseButtonRelease) click_();
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> click_;
};

} // namespace

void TWW_EdEv::ConnectEditorActions()
{
    for (const CriteriaButton& c : CriteriaButtons) {
        QWidget* sheet = Pages[static_cast<std::size_t>(c.Kind)].Sheet;
        auto* button = new QPushButton(QStringLiteral("Standard Criteria"), sheet);
        button->setObjectName(QString::fromLatin1(c.Name));
        button->setToolTip(QStringLiteral("Standard Criteria"));
        if (auto* form = qobject_cast<QFormLayout*>(sheet->layout())) form->addRow(button);
        connect(button, &QPushButton::clicked, this, [this, c] { StandardCriteriaClick(c.Kind, c.DialogPage); });
    }
    if (auto* note = Control<QLabel>("Panel21")) {
        note->setCursor(Qt::PointingHandCursor);
        note->installEventFilter(new ClickFilter(note, [this] { Panel21Click(); }));
    }
}

void TWW_EdEv::StandardCriteriaClick(int Kind, int DialogPage)
{
    ReadEventPages();
    TEventDef& def = EditorPageEvents()[static_cast<std::size_t>(Kind)];
    QWidget* owner = parentWidget() ? parentWidget() : this;
    if (EditStandardCriteria(def, DialogPage, font(), owner)) RefreshEventPage();
    if (Kind == EventKind::Motion) RepaintDirectionDiagram();
}

void TWW_EdEv::Panel21Click()
{
    SetActivePage(EventKind::AngleSeries);
    QCoreApplication::processEvents();
    Control<QPushButton>("BitBtn16")->click();
}

} // namespace qv

namespace qv {

void TWW_EdEv::RepaintDirectionDiagram()
{
    if (auto* box = Control<QWidget>("PaintBox1")) box->update();
}

} // namespace qv
