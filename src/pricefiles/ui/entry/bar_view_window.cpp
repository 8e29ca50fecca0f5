/*
 * Shows a price series as an editable table through a Qt item model laid directly over the series,
 * which forms cell texts when the view asks for them. Showing the window runs FormShow, which
 * builds a new model from Series. An edit travels from the line editor through the delegate's
 * commitData to setData, which keeps the typed text and hands it to StoreBarGridText. Series has
 * to be set before the window is shown and must outlive the model, which holds a reference to it.
 */
#include "pricefiles/ui/entry/bar_view_window.hpp"

#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "pricefiles/entry/bar_grid.hpp"
#include "prices/series/time_set.hpp"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <map>
#include <utility>

namespace qv {

using platform::FromUnicode;
using platform::ToUnicode;

// The grid over the series: rows are bars 1..BarGridBarRows, the heading row is the header.
class TBarGridModel : public QAbstractTableModel
{
public:
    // The formats and the row count are taken once, here; bars added to the series later show up
    // only in a new model.
    TBarGridModel(TTime_Set& Series, QObject* parent)
        : QAbstractTableModel(parent), series_(Series), formats_(BarGridFormats(Series)),
          rows_(BarGridBarRows(Series))
    {
    }

    // A valid parent is a cell, and cells in a flat table have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : BarGridValueColumns + 1;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return ToUnicode(BarGridHeading(series_, section));
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // Typed text wins over the text formed from the series, so an unfinished entry such as
            // "12." is not replaced while the user is still typing.
            const auto typed = typed_.find({index.row(), index.column()});
            if (typed != typed_.end()) return typed->second;
            // Model rows count from 0 and bars from 1, so row 0 shows bar 1.
            return ToUnicode(BarGridCellText(series_, formats_, index.row() + 1, index.column()));
        }
        if (role == Qt::TextAlignmentRole && index.column() > 0)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole && index.column() == 0)
            return QApplication::palette().brush(QPalette::Button); // the fixed column
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && index.column() > 0) f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
        const QString text = value.toString();
        // The key is the zero-based model row, not the bar number passed to the store call below.
        typed_[{index.row(), index.column()}] = text;
        StoreBarGridText(series_, index.row() + 1, index.column(), FromUnicode(text));
        // Makes the view read the cell again; for an open editor this leads to setEditorData.
        emit dataChanged(index, index);
        return true;
    }

private:
    TTime_Set& series_;
    TBarGridFormats formats_;
    int rows_ = 0;
    std::map<std::pair<int, int>, QString> typed_; // what was typed into each cell
};

namespace {

// The cell editor hands every change of its text to the grid at once, as it is typed.
class TBarGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // createEditor is const, but connect needs a non-const receiver and commitData is a
            // non-const signal.
            auto* self = const_cast<TBarGridDelegate*>(this);
            // textEdited fires for the user's changes only, not for setText, so filling the editor
            // from the model does not commit again.
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The grid hands back what the editor gave it: the text and the caret stay as they are.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            if (line->text() == index.data(Qt::EditRole).toString()) return;
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

} // namespace

TFF_Vew::TFF_Vew(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("View"));
    resize(680, 480);

    StringGrid1 = platform::Named(new QTableView(this), "StringGrid1");
    // The view does not take ownership of a delegate; the grid as its parent frees it.
    StringGrid1->setItemDelegate(new TBarGridDelegate(StringGrid1));
    StringGrid1->verticalHeader()->hide(); // the moments are the fixed column
    StringGrid1->horizontalHeader()->setDefaultSectionSize(76);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1);

    FormCreated();
}

TFF_Vew::~TFF_Vew() = default;

void TFF_Vew::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

void TFF_Vew::FormShow()
{
    if (Series == nullptr) return;
    auto* old = model_;
    model_ = new TBarGridModel(*Series, this);
    StringGrid1->setModel(model_);
    // Deleted only after the view has switched to the new model; on the first showing it is null
    // and nothing happens.
    delete old;
    // The column exists only once a model is set, so its width is given here and not in the
    // constructor.
    StringGrid1->horizontalHeader()->resizeSection(0, 155);
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
}

} // namespace qv
