#pragma once

#include <QTreeWidget>

namespace ui {

// The list view in report mode: column headers and rows of a text with sub-items. Items are
// numbered from 1 (ListItems(1) is the first row); sub-items from 1 (the second column).
// 0 means "no item" where an index is returned.
class ListView : public QTreeWidget {
    Q_OBJECT

public:
    enum ColumnAlignment {
        lvwColumnLeft = 0,
        lvwColumnRight = 1,
        lvwColumnCenter = 2
    };

    explicit ListView(QWidget* parent = nullptr);

    // Column headers (ColumnHeaders.Add): caption, width in twips (-1 the default), alignment.
    // Returns the column's 1-based index.
    int AddColumn(const QString& caption, int widthTwips = -1, ColumnAlignment alignment = lvwColumnLeft);
    void ClearColumns();
    int ColumnCount() const { return columnCount(); }
    QString ColumnCaption(int column) const;
    int ColumnWidth(int column) const; // twips
    void SetColumnWidth(int column, int twips);

    // Items (ListItems.Add): the text of the first column, then the sub-items. Returns its index.
    int AddItem(const QString& text, const QStringList& subItems = {}, const QString& key = QString());
    int Count() const { return topLevelItemCount(); }
    QString Text(int index) const;
    void SetText(int index, const QString& text);
    QString SubItem(int index, int subItem) const;
    void SetSubItem(int index, int subItem, const QString& text);
    QString Key(int index) const;
    // The index of the item with this key, 0 when none.
    int IndexOfKey(const QString& key) const;
    // The first item whose text is exactly this, 0 when none.
    int FindItem(const QString& text) const;
    void Remove(int index);
    void Clear();

    // The selected item (the first, when several), 0 when none.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    void SetFullRowSelect(bool on);
    // Check boxes before each item.
    void SetCheckboxes(bool on);
    bool Checkboxes() const { return checkboxes_; }
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);

signals:
    void ItemClick(int index);
    void DblClick(int index);
    void EnterPressed(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* At(int index) const;
    bool checkboxes_ = false;
    QList<Qt::Alignment> alignments_; // per column
};

} // namespace ui
