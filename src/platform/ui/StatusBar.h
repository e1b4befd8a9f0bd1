#pragma once

#include <QStatusBar>

class QLabel;

namespace ui {

// A status bar of indexed panels. Panels are numbered from 1, as the main window's code reads
// them: statusBar->Panels(2).SetText("...").
class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    class Panel {
    public:
        QString Text() const;
        void SetText(const QString& text);
        int WidthTwips() const;
        void SetWidthTwips(int twips);
        QLabel* Label() const { return label_; }

    private:
        friend class StatusBar;
        QLabel* label_ = nullptr;
    };

    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel at the end; a width of 0 lets it take the room that is left. Returns its index.
    int AddPanel(const QString& text = QString(), int widthTwips = 0);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    // The panel at a 1-based index; a bad index raises std::out_of_range.
    Panel& Panels(int index);

private:
    std::vector<std::unique_ptr<Panel>> panels_;
};

} // namespace ui
