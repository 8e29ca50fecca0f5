/*
 * Shows one picture of a shared list at a time and lets the user drop one or all. The combo box
 * index ties window and list together: row i stands for entry i, so both buttons change the list
 * first and then call Refresh, which rebuilds the rows. ShowItem only sizes the box; painting asks
 * ShownItem again, so what is drawn depends on the selection at paint time.
 */
#include "models/similarity/ui/mirror/mirror_window.hpp"

#include "platform/code_page.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

std::vector<std::unique_ptr<TMirrorItem>>& MirrorList()
{
    // Built on the first call, so no other static object can reach the list before it exists.
    static std::vector<std::unique_ptr<TMirrorItem>> list;
    return list;
}

namespace {

class MirrorPaintBox : public QWidget
{
public:
    MirrorPaintBox(TSS_Mirror& window, QWidget* parent) : QWidget(parent), window_(window) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (const TMirrorItem* item = window_.ShownItem()) {
            QPainter painter(this);
            painter.drawImage(0, 0, item->Picture);
        }
    }

private:
    TSS_Mirror& window_;
};

} // namespace

TSS_Mirror::TSS_Mirror(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QString::fromLatin1(MirrorCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ComboBox1 = platform::Named(new QComboBox(this), "ComboBox1");
    ButtonDel = platform::Named(new QPushButton(QStringLiteral("Del"), this), "ButtonDel");
    ButtonClear = platform::Named(new QPushButton(QStringLiteral("Clear"), this), "ButtonClear");
    bar->addWidget(ComboBox1, 1);
    bar->addWidget(ButtonDel);
    bar->addWidget(ButtonClear);
    layout->addLayout(bar);
    ScrollBox1 = platform::Named(new QScrollArea(this), "ScrollBox1");
    PaintBox1 = platform::Named(new MirrorPaintBox(*this, ScrollBox1), "PaintBox1");
    PaintBox1->resize(0, 0);
    ScrollBox1->setWidget(PaintBox1);
    // The box keeps the size ShowItem gives it, so a picture larger than the view gets scroll
    // bars.
    ScrollBox1->setWidgetResizable(false);
    layout->addWidget(ScrollBox1, 1);
    // activated fires only for a choice by the user, so Refresh, which sets the index itself, has
    // to call ShowItem.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) { ShowItem(i); });
    connect(ButtonDel, &QPushButton::clicked, this, [this] { DelClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ClearClick(); });
}

void TSS_Mirror::Refresh()
{
    ComboBox1->clear();
    for (const auto& item : MirrorList())
        ComboBox1->addItem(platform::ToUnicode(item->Name.substr(0, 255)));
    // For an empty list this is -1, for which ShowItem returns at once.
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    ComboBox1->setVisible(ComboBox1->count() > 0);
    ShowItem(ComboBox1->currentIndex());
}

const TMirrorItem* TSS_Mirror::ShownItem() const
{
    const int i = ComboBox1->currentIndex();
    const auto& list = MirrorList();
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void TSS_Mirror::ShowItem(int Index)
{
    const auto& list = MirrorList();
    if (Index < 0 || Index >= static_cast<int>(list.size())) return;
    const QImage& picture = list[static_cast<std::size_t>(Index)]->Picture;
    PaintBox1->resize(picture.width(), picture.height());
    PaintBox1->update();
}

void TSS_Mirror::DelClick()
{
    const int i = ComboBox1->currentIndex();
    auto& list = MirrorList();
    if (i < 0 || i >= static_cast<int>(list.size())) return;
    list.erase(list.begin() + i);
    // The last entry is selected, not the neighbour: after deleting the first of three, the former
    // third shows as index 1.
    Refresh();
    PaintBox1->update();
}

void TSS_Mirror::ClearClick()
{
    MirrorList().clear();
    Refresh();
    // ShowItem asks for no repaint when the list is empty, so the old picture is wiped by this
    // one.
    PaintBox1->update();
}

void TSS_Mirror::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    Refresh();
}

} // namespace qv
