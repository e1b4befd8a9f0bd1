#include "platform/report/ReportView.h"

#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

// Where an item keeps its group's own groups (a shared copy of the filled report's list, which lives on however the
// report is filled again) until it is first opened.
constexpr int NodeRole = Qt::UserRole + 1;

// The items of a report's groups, made before they are handed to the tree: a year's report has tens of thousands of
// groups, which the tree takes at once rather than one by one. A group's own groups are made when its item is first
// opened (the item shows that it has some): most are never looked at, and the viewer opens without them.
QList<QTreeWidgetItem*> groupItems(const QList<GroupNode>& nodes)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    for (const GroupNode& node : nodes) {
        auto* item = new QTreeWidgetItem(QStringList{node.text});
        item->setData(0, Qt::UserRole, node.line);
        if (!node.children.isEmpty()) {
            item->setData(0, NodeRole, QVariant::fromValue(node.children));
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        items.append(item);
    }
    return items;
}

// The items of an item's groups, made the first time it is opened.
void openGroup(QTreeWidgetItem* item)
{
    const QVariant kept = item->data(0, NodeRole);
    if (!kept.isValid())
        return;
    item->setData(0, NodeRole, QVariant());
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    item->addChildren(groupItems(kept.value<QList<GroupNode>>()));
}

} // namespace

ReportView::ReportView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* bar = new QHBoxLayout;
    const auto button = [&](const QString& text, const QString& tip, const QKeySequence& key) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setShortcut(key);
        bar->addWidget(b);
        return b;
    };
    first_ = button(QStringLiteral("|<"), tr("First page (Ctrl+Home)"), QKeySequence(Qt::CTRL | Qt::Key_Home));
    previous_ = button(QStringLiteral("<"), tr("Previous page (Page Up)"), QKeySequence(Qt::Key_PageUp));
    pageOf_ = new QLabel(this);
    bar->addWidget(pageOf_);
    next_ = button(QStringLiteral(">"), tr("Next page (Page Down)"), QKeySequence(Qt::Key_PageDown));
    last_ = button(QStringLiteral(">|"), tr("Last page (Ctrl+End)"), QKeySequence(Qt::CTRL | Qt::Key_End));
    bar->addSpacing(12);
    zoomBox_ = new QComboBox(this);
    zoomBox_->addItem(tr("Page Width"), PageWidth);
    zoomBox_->addItem(tr("Whole Page"), WholePage);
    for (int percent : {25, 50, 75, 100, 125, 150, 200, 300, 400})
        zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent);
    zoomBox_->setToolTip(tr("Zoom"));
    bar->addWidget(zoomBox_);
    bar->addStretch();
    layout->addLayout(bar);

    splitter_ = new QSplitter(this);
    tree_ = new QTreeWidget(splitter_);
    tree_->setHeaderHidden(true);
    scroll_ = new QScrollArea(splitter_);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pageLabel_ = new QLabel;
    pageLabel_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(pageLabel_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({180, 600});
    layout->addWidget(splitter_, 1);
    // The page is fitted to the room the scroll area gives it, which changes with the window, the group tree
    // and the splitter, and is known only once the scroll area itself was laid out.
    scroll_->viewport()->installEventFilter(this);

    connect(first_, &QToolButton::clicked, this, [this] { ShowFirstPage(); });
    connect(previous_, &QToolButton::clicked, this, [this] { ShowPreviousPage(); });
    connect(next_, &QToolButton::clicked, this, [this] { ShowNextPage(); });
    connect(last_, &QToolButton::clicked, this, [this] { ShowLastPage(); });
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) { Zoom(zoomBox_->itemData(index).toInt()); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) { openGroup(item); });
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowNthPage(pageOfLine(item->data(0, Qt::UserRole).toInt()) + 1); });
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowNthPage(pageOfLine(item->data(0, Qt::UserRole).toInt()) + 1); });
    updateTree();
    updateControls();
}

ReportView::~ReportView() = default;

void ReportView::SetReportSource(std::shared_ptr<Report> report)
{
    report_ = std::move(report);
    viewed_ = false;
    page_ = -1;
    pageLabel_->clear();
    updateTree();
    updateControls();
}

void ReportView::ZoomWithinWidth(int level)
{
    setZoom(level, true);
}

void ReportView::Zoom(int level)
{
    setZoom(level, false);
}

QSize ReportView::ShownPageSize()
{
    renderNow();
    return pageLabel_->pixmap().size();
}

void ReportView::setZoom(int level, bool withinWidth)
{
    withinWidth_ = withinWidth;
    zoom_ = level == PageWidth || level == WholePage ? level : std::clamp(level, 25, 400);
    const int index = zoomBox_->findData(zoom_);
    if (index >= 0)
        zoomBox_->setCurrentIndex(index);
    else {
        zoomBox_->addItem(QStringLiteral("%1%").arg(zoom_), zoom_);
        zoomBox_->setCurrentIndex(zoomBox_->count() - 1);
    }
    render();
}

void ReportView::SetDisplayGroupTree(bool on)
{
    displayTree_ = on;
    updateTree();
}

void ReportView::SetEnableGroupTree(bool on)
{
    enableTree_ = on;
    updateTree();
}

bool ReportView::GroupTreeVisible() const
{
    return !tree_->isHidden() && tree_->isEnabled();
}

void ReportView::ViewReport()
{
    if (!report_)
        return;
    report_->FillForOutput();
    report_->Pages();
    viewed_ = true;
    page_ = 0;
    updateTree();
    render();
}

void ReportView::PrintReport()
{
    if (report_)
        report_->PrintOut(true);
}

int ReportView::PageCount() const
{
    return viewed_ && report_ ? int(report_->Pages().size()) : 0;
}

void ReportView::ShowNthPage(int number)
{
    if (!viewed_)
        return;
    page_ = std::clamp(number, 1, std::max(1, PageCount())) - 1;
    render();
}

bool ReportView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize &&
        (zoom_ == PageWidth || zoom_ == WholePage || withinWidth_)) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width() || zoom_ == WholePage)
            render();
    }
    return QWidget::eventFilter(watched, event);
}

double ReportView::pixelsPerInch() const
{
    const QSizeF inches = report_->Fill().page.fullRect(QPageLayout::Inch).size();
    const QSize room = scroll_->viewport()->size() - QSize(24, 24);
    if (zoom_ == PageWidth)
        return std::max(10.0, room.width() / inches.width());
    if (zoom_ == WholePage)
        return std::max(10.0, std::min(room.width() / inches.width(), room.height() / inches.height()));
    const double percent = logicalDpiX() * zoom_ / 100.0;
    if (withinWidth_)
        return std::min(percent, std::max(10.0, room.width() / inches.width()));
    return percent;
}

// Opening a viewer asks for its page several times over (the report shown, the zoom set, the window laid
// out and resized): the page is drawn once, at the size the window has when those events are through.
void ReportView::render()
{
    updateControls();
    if (!viewed_ || !report_ || renderWanted_)
        return;
    renderWanted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { renderNow(); }, Qt::QueuedConnection);
}

void ReportView::renderNow()
{
    if (!renderWanted_)
        return;
    renderWanted_ = false;
    if (!viewed_ || !report_)
        return;
    QImage image = PageImage(report_->Fill(), report_->Pages(), page_, pixelsPerInch());
    const QSize size = image.size();
    // Handed over, the page's image becomes the pixmap where it lies; a copy of a page at screen resolution
    // cost as much as painting it.
    pageLabel_->setPixmap(QPixmap::fromImage(std::move(image)));
    pageLabel_->resize(size);
}

void ReportView::updateTree()
{
    tree_->clear();
    bool hasGroups = false;
    if (viewed_ && report_) {
        const QList<GroupNode>& groups = report_->Fill().groupTree;
        hasGroups = !groups.isEmpty();
        tree_->addTopLevelItems(groupItems(groups));
    }
    tree_->setVisible(displayTree_ && (hasGroups || !viewed_));
    tree_->setEnabled(enableTree_);
}

int ReportView::pageOfLine(int line) const
{
    const QList<PageRange>& pages = report_->Pages();
    for (int i = 0; i < pages.size(); ++i)
        if (line < pages[i].first + pages[i].count)
            return i;
    return std::max(0, int(pages.size()) - 1);
}

void ReportView::updateControls()
{
    const int count = PageCount();
    const int current = CurrentPageNumber();
    pageOf_->setText(viewed_ ? tr("Page %1 of %2").arg(current).arg(count) : QString());
    first_->setEnabled(viewed_ && current > 1);
    previous_->setEnabled(viewed_ && current > 1);
    next_->setEnabled(viewed_ && current < count);
    last_->setEnabled(viewed_ && current < count);
}

} // namespace report
