/*
 * Builds a modal window of six number boxes over an optional block of sample text, and copies the
 * numbers between those boxes and a column map. EditFormatPositions does a whole round: it makes
 * the window, loads the boxes from the map, runs the window and writes the boxes back on OK alone.
 * The constructor makes controls and layout only and knows nothing of the map.
 */
#include "pricefiles/ui/entry/format_positions_window.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::Named;

namespace {

// The three tables run in step with the boxes: entry i belongs to the box that holds Positions[i],
// so a change of order in one has to be made in the others.
constexpr const char* kFieldCaptions[] = {"Open", "High", "Low", "Close", "Volume", "Open Int"};
constexpr const char* kGroupNames[] = {"GroupBox1", "GroupBox2", "GroupBox3",
                                       "GroupBox4", "GroupBox5", "GroupBox6"};
constexpr const char* kSpinNames[] = {"SpinEdit1", "SpinEdit2", "SpinEdit3",
                                      "SpinEdit4", "SpinEdit5", "SpinEdit6"};

} // namespace

TFF_Open3_Format::TFF_Open3_Format(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Format"));
    resize(470, 260);

    Panel1 = Named(new QLabel(QStringLiteral("Position after Data "), this), "Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAlignment(Qt::AlignCenter);

    auto* fields = new QHBoxLayout;
    std::array<QSpinBox*, 6> spins{};
    for (std::size_t i = 0; i < 6; ++i) {
        auto* group = Named(new QGroupBox(QString::fromLatin1(kFieldCaptions[i]), this), kGroupNames[i]);
        auto* spin = Named(new QSpinBox(group), kSpinNames[i]);
        // setValue clamps to this range: a stored 0 is shown as 1 and a stored 60 as 50, and OK
        // then writes the clamped number back. The upper end also keeps the value within the
        // std::uint8_t cast in EditFormatPositions.
        spin->setRange(1, 50);
        auto* inner = new QVBoxLayout(group);
        inner->addWidget(spin);
        fields->addWidget(group);
        GroupBoxes[i] = group;
        spins[i] = spin;
    }
    SpinEdit1 = spins[0];
    SpinEdit2 = spins[1];
    SpinEdit3 = spins[2];
    SpinEdit4 = spins[3];
    SpinEdit5 = spins[4];
    SpinEdit6 = spins[5];

    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    Memo1->setEnabled(false);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(fields);
    layout->addWidget(Memo1, 1);
    AddModalOkCancelRow(this, layout, BitBtn1, BitBtn2);

    FormCreated();
}

bool EditFormatPositions(TColumnMap& Positions, const std::vector<std::string>* Samples)
{
    auto window = std::make_unique<TFF_Open3_Format>();
    window->setFont(QApplication::font());
    if (Samples != nullptr) {
        QStringList lines;
        for (const std::string& line : *Samples)
            lines << platform::ToUnicode(line);
        window->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    } else {
        // Only a null Samples hides the memo; an empty list leaves it visible and blank.
        window->Memo1->hide();
    }
    const std::array<QSpinBox*, 6> spins = window->SpinEdits();
    for (std::size_t i = 0; i < spins.size(); ++i)
        spins[i]->setValue(Positions[i]);
    // Every result but OK leaves before the write-back, so Positions keeps its old values.
    if (platform::RunModal(*window) != platform::mrOk) return false;
    for (std::size_t i = 0; i < spins.size(); ++i)
        Positions[i] = static_cast<std::uint8_t>(spins[i]->value());
    return true;
}

} // namespace qv
