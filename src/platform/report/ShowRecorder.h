#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>

// What the program asked the report engine to show or print, recorded instead of rendering. A test
// creates a ShowRecorder; while it lives, showing a prepared report records it here and neither opens a
// viewer nor prints.
namespace report {

class Report;

struct ShowRecord {
    QString layoutPath;                                 // as given to the preparation
    QVariantList parameters;                            // by position, as given (extras included)
    QList<std::pair<QString, QVariantList>> subreports; // sub-report name and its parameters
    QString headerText1, headerText2;
    bool showGroupTree = false;
    QString caption;
    bool directPrint = false;
    bool modalViewer = false;
    QString viewer; // the viewer window's class; "" for a direct print
    // The report itself, as it would have been shown: its values, its data, its pages.
    std::shared_ptr<Report> report;
};

class ShowRecorder {
public:
    ShowRecorder();
    ~ShowRecorder();
    ShowRecorder(const ShowRecorder&) = delete;
    ShowRecorder& operator=(const ShowRecorder&) = delete;

    const QList<ShowRecord>& Records() const { return records_; }
    void Add(ShowRecord record) { records_.append(std::move(record)); }

    // The recorder in force, or nullptr.
    static ShowRecorder* Active();

private:
    QList<ShowRecord> records_;
    ShowRecorder* previous_ = nullptr;
};

} // namespace report
