/*
 * Keeps a list of living computation owners and shows, for one of them, a window that logs its
 * profit and can stop it. Owners enter the list in their constructor and leave it in their
 * destructor. The window stores only the owner's number and looks it up again at each profit
 * message, so an owner destroyed meanwhile is simply not found. RecalcPeriod is shared by all
 * inspectors and is written by the Ok button.
 */
#include "app/ui/autobreak/auto_break_inspector.hpp"

#include "core/text/short_text.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace qv {

namespace {

std::vector<TAutoBreakOwner*>& Owners()
{
    // Built on first use, so an owner constructed during static initialisation of another source
    // file still finds a working list.
    static std::vector<TAutoBreakOwner*> owners;
    return owners;
}

} // namespace

TAutoBreakOwner::TAutoBreakOwner()
{
    Owners().push_back(this);
}

TAutoBreakOwner::~TAutoBreakOwner()
{
    auto& owners = Owners();
    owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
}

TAutoBreakOwner* AutoBreakOwnerOf(platform::LParam L)
{
    // L is only compared with the identifiers of listed owners and is never turned back into a
    // pointer, so a stale number gives nullptr.
    for (TAutoBreakOwner* o : Owners())
        if (o->Identifier() == L) return o;
    return nullptr;
}

TWBRD_Auto::TWBRD_Auto(platform::LParam Owner) : Inspected(Owner)
{
    using platform::Named;
    setWindowTitle("Auto Break Inspector");
    // The window deletes itself when closed, so a pointer from ShowAutoBreakInspector must not be
    // kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);
    Label1 = Named(new QLabel("Profit Dynamic", this), "Label1");
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    root->addWidget(Label1);
    root->addWidget(ListBox1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(Named(new QLabel("Recalculate after", this), "Label2"));
    LongEditMask1 = Named(new QSpinBox(this), "LongEditMask1");
    LongEditMask1->setRange(2, 100000);
    BitBtn1 = Named(new QPushButton("Ok", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Clear", this), "BitBtn2");
    row->addWidget(LongEditMask1);
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    root->addLayout(row);
    CheckBox1 = Named(new QCheckBox("Auto Break", this), "CheckBox1");
    root->addWidget(CheckBox1);
    Panel2 = Named(new QWidget(this), "Panel2");
    auto* level = new QHBoxLayout(Panel2);
    SpinEdit1 = Named(new QSpinBox(Panel2), "SpinEdit1");
    SpinEdit1->setRange(1, 10000);
    SpinEdit1->setValue(20);
    level->addWidget(new QLabel("Break if profit>", Panel2));
    level->addWidget(SpinEdit1);
    level->addWidget(new QLabel("%", Panel2));
    Panel2->hide();
    root->addWidget(Panel2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, ListBox1, &QListWidget::clear);
    // The signal clicked comes from the user's clicks, not from setChecked, so ticking the box in
    // code would leave the panel hidden.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { Panel2->setVisible(CheckBox1->isChecked()); });
    LongEditMask1->setValue(RecalcPeriod);
}

std::string TWBRD_Auto::ProfitLine(const std::string& Caption, double Profit)
{
    char text[64];
    // A Profit of 112.34 is printed as 12.3, right-aligned in seven places, after the caption
    // padded to ten characters and two spaces.
    std::snprintf(text, sizeof text, "Profit=%7.1f", Profit - 100);
    return PadRightSpaces(Caption, 10) + "  " + text + "%";
}

void TWBRD_Auto::AddProfitLine()
{
    TAutoBreakOwner* owner = AutoBreakOwnerOf(Inspected);
    if (!owner) return;
    // Read once, so the value logged and the value tested against the level are the same.
    const double profit = owner->InspectorProfit();
    ListBox1->addItem(QString::fromStdString(ProfitLine(owner->InspectorCaption(), profit)));
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    // Reaching the level is enough: with 20 in the box a profit value of 120 stops the owner, 119
    // does not.
    if (CheckBox1->isChecked() && profit - 100 >= SpinEdit1->value()) {
        owner->BreakComputation();
        platform::Beep();
    }
}

void TWBRD_Auto::BitBtn1Click()
{
    RecalcPeriod = LongEditMask1->value();
    // OnMessage reloads the period only for a WParam of 10, so this broadcast with 100 does not
    // touch the inspectors' own boxes.
    platform::BroadcastToForms(AutoBreakRecalcMessage, 100, 0);
}

void TWBRD_Auto::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    LongEditMask1->setValue(RecalcPeriod);
}

void TWBRD_Auto::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // Only the close message is compared with the owner. Clear and profit messages ignore lParam,
    // so an inspector that gets one acts for its own owner.
    switch (message) {
    case AutoBreakCloseMessage:
        if (lParam == Inspected) close();
        break;
    case AutoBreakRecalcMessage:
        if (wParam == 10) LongEditMask1->setValue(RecalcPeriod);
        break;
    case AutoBreakClearMessage:
        ListBox1->clear();
        break;
    case AutoBreakProfitMessage:
        AddProfitLine();
        break;
    default:
        break;
    }
}

TWBRD_Auto* ShowAutoBreakInspector(platform::LParam Owner, const QFont& Font)
{
    // An inspector already open for this owner is brought to the front with its log kept; Font
    // applies only to a new one.
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TWBRD_Auto*>(f); w && w->Inspected == Owner) {
            w->show();
            w->raise();
            return w;
        }
    auto* w = new TWBRD_Auto(Owner);
    w->setFont(Font);
    w->show();
    return w;
}

} // namespace qv
