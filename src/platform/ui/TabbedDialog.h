#pragma once

#include <QTabWidget>

namespace ui {

// The tabbed dialog control: tabs numbered from 0, each with a page that holds its controls.
class TabbedDialog : public QTabWidget {
    Q_OBJECT

public:
    explicit TabbedDialog(QWidget* parent = nullptr);

    // Adds a tab with an empty page and returns the page (lay its controls out on it).
    QWidget* AddTab(const QString& caption);
    int Tabs() const { return count(); }
    // The current tab; setting it shows that tab.
    int Tab() const { return currentIndex(); }
    void SetTab(int tab);
    QString TabCaption(int tab) const;
    void SetTabCaption(int tab, const QString& caption);
    bool TabEnabled(int tab) const;
    void SetTabEnabled(int tab, bool enabled);
    bool TabVisible(int tab) const;
    void SetTabVisible(int tab, bool visible);
    QWidget* Page(int tab) const;

signals:
    // The current tab changed; the argument is the tab that was current before.
    void Click(int previousTab);

private:
    void Check(int tab) const;
    int current_ = -1;
};

} // namespace ui
