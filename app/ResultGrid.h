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

class ResultGrid : public QTableWidget {
    Q_OBJECT
public:
    ResultGrid(QWidget* parent, const QString& name, const ResultGridLayout& layout);
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
};
