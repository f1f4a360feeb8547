// The read-only two-column result table: row 0 and column 0 are fixed header cells.
#pragma once

#include <QRect>
#include <QTableWidget>

struct ResultGridLayout {
    QRect place;
    int rows = 0;
    int firstColumnWidth = 0;
    int secondColumnWidth = 0;
    int rowHeight = 30;
    int shortRow = -1; // a row one pixel lower than the others, or -1
};

// To a screen reader the fixed cells are what they look like: row 0 holds the column headers and
// column 0 the row headers of the rows under them. The first score is the current cell from the
// start.
class ResultGrid : public QTableWidget {
    Q_OBJECT
public:
    ResultGrid(QWidget* parent, const QString& name, const ResultGridLayout& layout);
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;

    // What a screen reader reads in a cell: its text, or the text given for the reader alone.
    QString spokenText(int row, int column) const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void announceCurrentCell();
};
