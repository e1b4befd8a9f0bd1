#include "platform/ui/LongListView.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// The whole row is selected and shows it: no cell of it is framed as the current one.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        cell.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, cell, index);
    }
};

} // namespace

LongListView::LongListView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new RowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list for the window's next control, as it leaves any list view.
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    header->setSectionsClickable(true);
    fitRowHeight();
}

void LongListView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
        if (first == 0)
            fitRowHeight();
    });
    connect(model, &QAbstractItemModel::modelReset, this, &LongListView::fitRowHeight);
    fitRowHeight();
}

void LongListView::fitRowHeight()
{
    // Until there are rows, the height of a line of text as the style draws an item of a list.
    int height = 0;
    if (model() && model()->rowCount(rootIndex()) > 0) {
        height = sizeHintForRow(0);
    } else {
        QStyleOptionViewItem item;
        initViewItemOption(&item);
        item.features |= QStyleOptionViewItem::HasDisplay;
        item.text = QStringLiteral("Xg");
        height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), this).height();
    }
    if (height <= 0 || height == verticalHeader()->defaultSectionSize())
        return;
    {
        // The header tells of every row it resizes, one by one, and the table queues each for a new layout:
        // a search listing every stay paid tens of milliseconds for a height all its rows share. They are
        // resized in silence and the table lays itself out once.
        const QSignalBlocker silent(verticalHeader());
        verticalHeader()->setDefaultSectionSize(height);
    }
    updateGeometries();
    viewport()->update();
}

QModelIndex LongListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    const int column = current.isValid() ? current.column() : 0;
    switch (action) {
    case MoveHome:
        return rows > 0 ? model()->index(0, column, rootIndex()) : current;
    case MoveEnd:
        return rows > 0 ? model()->index(rows - 1, column, rootIndex()) : current;
    case MoveLeft:
    case MoveRight: {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() + (action == MoveLeft ? -bar->singleStep() : bar->singleStep()));
        return current;
    }
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void LongListView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowHeight();
}

} // namespace ui
