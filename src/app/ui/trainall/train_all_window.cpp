/*
 * Lists the open model windows that can train and trains the ticked ones one after another. The
 * constructor builds the controls and fills the list once; row k of the list and LineWindows[k]
 * stand for the same window, so the two must grow together. The OK handler walks the rows and
 * trains through the hooks of each window's kind. The Cancel handler can run while that walk is
 * still in progress: the two share StopFlag and Training.
 */
#include "app/ui/trainall/train_all_window.hpp"

#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The caption of a window's line: its service panel's header, else its caption.
std::string LineCaption(platform::Form& w)
{
    // Any missing link (not a predictor form, no panel, no header) falls through to the window
    // caption.
    if (auto* p = dynamic_cast<TPredictorForm*>(&w))
        if (TServePanel* panel = p->GetServePanel(); panel && panel->Header)
            return platform::FromUnicode(panel->Header->text());
    return platform::FromUnicode(w.windowTitle());
}

const ModelKind* KindOf(const platform::Form& w)
{
    return FindModelKind(platform::FormClassName(w));
}

} // namespace

TTQV_Train_All_NN::TTQV_Train_All_NN()
{
    setObjectName(QStringLiteral("TQV_Train_All_NN"));
    setWindowTitle(QStringLiteral("Train all Neural Nets"));
    resize(477, 349);
    auto* root = new QVBoxLayout(this);
    auto* steps = new QHBoxLayout;
    steps->addWidget(new QLabel(QStringLiteral("Train"), this));
    SpinEdit1 = new NumberField(this, 0, 1, 10000);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setValue(5);
    steps->addWidget(SpinEdit1);
    steps->addWidget(new QLabel(QStringLiteral("K steps"), this));
    steps->addStretch();
    root->addLayout(steps);
    GroupBox1 = new QGroupBox(QStringLiteral("Neural Nets and Simple ZUR modules"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* group = new QVBoxLayout(GroupBox1);
    CheckListBox1 = new TCheckListBox(GroupBox1);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    group->addWidget(CheckListBox1);
    root->addWidget(GroupBox1, 1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setFixedSize(121, 49);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TTQV_Train_All_NN::FormCreate()
{
    Training = nullptr;
    for (const char* kindName : TrainableKinds) {
        const ModelKind* kind = FindModelKind(kindName);
        if (!kind || !kind->CanTrain || !kind->Train) continue;
        // The kind is the outer loop, so the rows come grouped in the order of TrainableKinds,
        // whatever order the windows were opened in.
        for (platform::Form* w : OpenModelWindows()) {
            if (platform::FormClassName(*w) != kindName || !kind->CanTrain(*w)) continue;
            CheckListBox1->AddItem(LineCaption(*w));
            CheckListBox1->SetChecked(CheckListBox1->Count() - 1, true);
            // A QPointer turns null when its window is destroyed, so a row can outlive its window
            // and OK then skips it.
            LineWindows.emplace_back(w);
        }
    }
}

void TTQV_Train_All_NN::BitBtn1Click()
{
    StopFlag = 0;
    // The field counts thousands: 5 gives 5000 steps, and the top value 10000 gives 10,000,000,
    // which still fits an int.
    const int steps = static_cast<int>(SpinEdit1->value()) * 1000;
    for (int k = 0; k < CheckListBox1->Count(); ++k) {
        if (!CheckListBox1->Checked(k)) continue;
        platform::Form* w = LineWindows[static_cast<std::size_t>(k)];
        if (!w) continue;
        const ModelKind* kind = KindOf(*w);
        if (!kind || !kind->Train) continue;
        CheckListBox1->setCurrentRow(k);
        // Set only around the Train call, so that Cancel can tell which window to stop.
        Training = w;
        kind->Train(*w, steps);
        Training = nullptr;
        // This test catches a Cancel handled inside Train; the one after the pending events
        // catches a click that was still queued, before the next window starts.
        if (StopFlag) break;
        platform::ProcessPendingEvents();
        if (StopFlag) break;
    }
    // A Cancel during the run has closed the window with Cancel already.
    if (!StopFlag) SetModalResult(platform::mrOk);
}

void TTQV_Train_All_NN::BitBtn2Click()
{
    // Set before the hook is called, so the loop in BitBtn1Click ends after the current window
    // even if its kind has no StopTraining.
    StopFlag = 1;
    if (Training)
        if (const ModelKind* kind = KindOf(*Training); kind && kind->StopTraining)
            kind->StopTraining(*Training);
    SetModalResult(platform::mrCancel);
}

} // namespace qv
