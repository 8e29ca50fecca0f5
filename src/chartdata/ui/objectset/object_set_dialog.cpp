#include "chartdata/ui/objectset/object_set_dialog.hpp"

#include "core/aspects/aspects.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace qv {

std::string ObjectSetMemberName(int Member, int Mode)
{
    switch (Mode) {
    case 1:
        if (Member >= 1 && Member <= AspectKindCount) {
            const std::string& name = AspectOfKind(Member).Name;
            return std::to_string(Member) + (name.empty() ? "" : " " + name);
        }
        break;
    case 2:
        if (Member >= 1 && Member <= 12) return SignNames[static_cast<std::size_t>(Member)];
        break;
    case 3:
        if (Member >= 1 && Member <= 12) return HouseNames[static_cast<std::size_t>(Member)];
        break;
    default:
        if (Member >= 0 && Member < static_cast<int>(BodyNames.size()))
            return BodyNames[static_cast<std::size_t>(Member)];
        break;
    }
    return std::to_string(Member);
}

TDD_ObjSet::TDD_ObjSet(const TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int Limit,
                       int Mode)
    : Limit(Limit < 1 ? 1 : Limit)
{
    setObjectName(QStringLiteral("DD_ObjSet"));
    setWindowTitle(Caption.empty() ? QStringLiteral("Objects") : platform::ToUnicode(std::string(Caption)));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int ticked = 0;
    for (int m = 0; m < 256; ++m) {
        if (!Reference.test(static_cast<std::size_t>(m))) continue;
        auto* box = new QCheckBox(platform::ToUnicode(ObjectSetMemberName(m, Mode)), this);
        box->setObjectName(QStringLiteral("Obj%1").arg(m));
        if (Set.test(static_cast<std::size_t>(m)) && ticked < this->Limit) {
            box->setChecked(true);
            ++ticked;
        }
        const int n = static_cast<int>(Boxes.size());
        grid->addWidget(box, n % 14, n / 14);
        Boxes.emplace_back(m, box);
        connect(box, &QCheckBox::clicked, this, [this, box] { BoxClicked(box); });
    }
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    BitBtnOk = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    root->addLayout(buttons);
    connect(BitBtnOk, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

void TDD_ObjSet::BoxClicked(QCheckBox* Clicked)
{
    if (!Clicked->isChecked()) return;
    int ticked = 0;
    for (const auto& [m, box] : Boxes)
        if (box->isChecked()) ++ticked;
    for (const auto& [m, box] : Boxes) {
        if (ticked <= Limit) break;
        if (box != Clicked && box->isChecked()) {
            box->setChecked(false);
            --ticked;
        }
    }
}

TByteSet TDD_ObjSet::Choice() const
{
    TByteSet s;
    for (const auto& [m, box] : Boxes)
        if (box->isChecked()) s.set(static_cast<std::size_t>(m));
    return s;
}

QCheckBox* TDD_ObjSet::Box(int Member) const
{
    for (const auto& [m, box] : Boxes)
        if (m == Member) return box;
    return nullptr;
}

bool SelectObjectSetDialog(TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int MaxMembers,
                           int Mode)
{
    auto dialog = std::make_unique<TDD_ObjSet>(Set, Reference, Caption, MaxMembers, Mode);
    if (platform::Form* main = platform::FindFormOfClass("TForm1")) dialog->setFont(main->font());
    PlaceControlAtCursor(dialog.get(), true, true);
    if (platform::RunModal(*dialog) != platform::mrOk) return false;
    Set = dialog->Choice();
    return true;
}

void InstallObjectSetDialog()
{
    if (!ObjectSetSelector()) ObjectSetSelector() = SelectObjectSetDialog;
}

} // namespace qv
