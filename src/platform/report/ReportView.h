#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class Report;
struct GroupNode;

// The report viewer control: a filled report's pages on screen with page navigation, zoom and the group
// tree (the groups of the report; choosing one turns to its page).
class ReportView : public QWidget {
    Q_OBJECT

public:
    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    void SetReportSource(std::shared_ptr<Report> report);
    const std::shared_ptr<Report>& ReportSource() const { return report_; }

    // Zoom levels: 1 fits the page width, 2 the whole page; any other value is a percentage
    // (25 to 400; others are brought into that range).
    static constexpr int PageWidth = 1;
    static constexpr int WholePage = 2;
    void Zoom(int level);
    // A percentage that never shows a page wider than the window: a wider page is fitted to the window's
    // width (while the zoom stays at its percentage), so that no report opens with its right edge cut.
    // A zoom the user picks is shown as picked.
    void ZoomWithinWidth(int level);
    int ZoomLevel() const { return zoom_; }
    // The size the current page is shown at, in pixels (a page waiting to be drawn is drawn first).
    QSize ShownPageSize();

    void SetDisplayGroupTree(bool on);
    bool DisplayGroupTree() const { return displayTree_; }
    void SetEnableGroupTree(bool on);
    bool EnableGroupTree() const { return enableTree_; }
    // Whether the group tree is on screen now (shown, available, and the report has groups).
    bool GroupTreeVisible() const;

    // Fills the report and shows its first page.
    void ViewReport();
    // Prints the report, letting the user choose the printer.
    void PrintReport();

    int PageCount() const;
    int CurrentPageNumber() const { return page_ + 1; } // 1-based; 0 before ViewReport
    void ShowNthPage(int number);
    void ShowFirstPage() { ShowNthPage(1); }
    void ShowLastPage() { ShowNthPage(PageCount()); }
    void ShowNextPage() { ShowNthPage(CurrentPageNumber() + 1); }
    void ShowPreviousPage() { ShowNthPage(CurrentPageNumber() - 1); }

    // The group tree's entries (for the keyboard and tests): top-level texts with their children.
    QTreeWidget* GroupTree() const { return tree_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setZoom(int level, bool withinWidth);
    void render();
    void renderNow();
    void updateTree();
    void updateControls();
    int pageOfLine(int line) const;
    double pixelsPerInch() const;

    std::shared_ptr<Report> report_;
    int zoom_ = PageWidth;
    bool withinWidth_ = false;
    int page_ = -1;
    bool displayTree_ = true;
    bool enableTree_ = true;
    bool viewed_ = false;
    bool renderWanted_ = false; // a page is to be drawn once the events at hand are through

    QTreeWidget* tree_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QToolButton *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
    QLabel* pageOf_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

} // namespace report
