/*
 * Asks the user for the status and note of a knowledge-base item in a modal window and hands the
 * answers back through the caller's references. ShowKnowledgeEditDialog builds the window, fills
 * it, runs it and reads the controls once OK has closed it. The knowledge code reaches it through
 * a service object that InstallKnowledgeServices registers. Statuses start at -2 and list rows at
 * 0, so the two differ by 2 throughout.
 */
#include "events/ui/knowledge/knowledge_edit_dialog.hpp"

#include "core/base/short_string.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/drawing/knowledge_status.hpp"
#include "events/evaluation/knowledge.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <memory>

namespace qv {

TDD_KnEd::TDD_KnEd(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Event's Information"));
    resize(420, 300);

    Label1 = new QLabel(QStringLiteral("Status"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The order of the names fixes the meaning of a row: row 0 is status -2, row 2 is status 0.
    for (const char* name : KnowledgeStatusNames)
        ComboBox1->addItem(QString::fromLatin1(name));
    PaintBox1 = new TFlickerFreePaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setFixedSize(48, 24);
    PaintBox1->Color = platform::clWhite;
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        // With no row selected there is no status to draw; row -1 would otherwise be passed on as
        // -3.
        if (ComboBox1->currentIndex() < 0) return;
        DrawKnowledgeStatus(canvas, {0, 0, sender->width(), sender->height()}, ComboBox1->currentIndex() - 2);
    };
    // The paint box does not follow the list by itself, so a change of row asks for a repaint,
    // which reads the row anew.
    connect(ComboBox1, &QComboBox::currentIndexChanged, PaintBox1, [this] { PaintBox1->update(); });

    GroupBox1 = new QGroupBox(QStringLiteral("Brief Information"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    auto* infoLayout = new QVBoxLayout(GroupBox1);
    infoLayout->addWidget(Memo1);

    GroupBox2 = new QGroupBox(QStringLiteral("Event"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Panel2 = new QLabel(GroupBox2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setWordWrap(true);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    QFont glyphs = Panel2->font();
    // The caption holds glyph codes, so this label is given the symbol font.
    glyphs = platform::WidgetFont(glyphs, platform::kSymbolDrawingFamily);
    Panel2->setFont(glyphs);
    auto* eventLayout = new QVBoxLayout(GroupBox2);
    eventLayout->addWidget(Panel2);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(Label1);
    statusRow->addWidget(ComboBox1, 1);
    statusRow->addWidget(PaintBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(statusRow);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);

    FormCreated();
}

void TDD_KnEd::FormShow()
{
    ComboBox1->setCurrentIndex(0);
}

void TDD_KnEd::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Makes one line of the memo: lines "a" and "b" give "a b", and a blank line between them gives
// two spaces. The cut comes last, so the limit applies to the converted text with the joining
// spaces counted.
std::string TDD_KnEd::NoteText() const
{
    std::string note;
    const QTextDocument* document = Memo1->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin()) note += ' ';
        note += platform::FromUnicode(block.text());
    }
    return CutToCapacity(note, KnowledgeNoteCapacity);
}

// Returns true on OK. Note is emptied at the start, so after Cancel it is empty whatever the
// caller passed, while Status keeps its value.
bool ShowKnowledgeEditDialog(std::int32_t& Status, std::string& Note, std::string_view Caption)
{
    Note.clear();
    auto window = std::make_unique<TDD_KnEd>();
    // Set before the metrics below are taken, since a window's font can pass on to its children.
    window->setFont(QApplication::font());
    window->ComboBox1->setCurrentIndex(Status + 2);
    // The description is written for the symbol font: its glyph codes become their characters.
    const QFontMetrics metrics(window->Panel2->font());
    window->Panel2->setText(platform::SymbolText(Caption, &metrics));
    const bool accepted = platform::RunModal(*window) == platform::mrOk;
    if (accepted) {
        // Row 3 gives status 1; with no row selected Status stays as it was.
        if (window->ComboBox1->currentIndex() >= 0) Status = window->ComboBox1->currentIndex() - 2;
        Note = window->NoteText();
    }
    return accepted;
}

namespace {

class WindowKnowledgeServices : public KnowledgeServices
{
public:
    void ShowMessage(std::string_view Text) override { platform::ShowMessage(Text); }
    bool EditInfo(std::int32_t& Status, std::string& Note, std::string_view Caption) override
    {
        return ShowKnowledgeEditDialog(Status, Note, Caption);
    }
};

} // namespace

void InstallKnowledgeServices()
{
    // Static because SetKnowledgeServices is given a pointer, which must stay valid after this
    // function returns; a repeated call passes the same object.
    static WindowKnowledgeServices services;
    SetKnowledgeServices(&services);
}

} // namespace qv
