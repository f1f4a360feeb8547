/*
 * Builds a small fixed-size table whose look is settled once in the constructor, which also puts
 * an item in every cell; later calls only write and read the texts of those items.
 */
#include "app/ResultGrid.h"

#include <QHeaderView>

#include "app/Fonts.h"

ResultGrid::ResultGrid(QWidget* parent, const QString& name, const ResultGridLayout& layout)
    : QTableWidget(layout.rows, 2, parent) {
    setObjectName(name);
    setAccessibleName(QStringLiteral("Результаты"));
    setGeometry(layout.place);
    setFont(TypeFace(16, true));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setColumnWidth(0, layout.firstColumnWidth);
    setColumnWidth(1, layout.secondColumnWidth);
    for (int row = 0; row < layout.rows; ++row) {
        // With the default height of 30 the short row gets 29; a shortRow of -1 matches no row.
        setRowHeight(row, row == layout.shortRow ? layout.rowHeight - 1 : layout.rowHeight);
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // The first row and the first column are fixed header cells, drawn like buttons.
            if (row == 0 || column == 0)
                item->setBackground(palette().button());
            setItem(row, column, item);
        }
    }
    // Hidden explicitly, so showing the parent does not bring the table up with it; it needs its
    // own show().
    hide();
}

// The row and column must lie inside the table: item() gives null outside it, and the result is
// used unchecked.
void ResultGrid::setCell(int row, int column, const QString& text) {
    item(row, column)->setText(text);
}

QString ResultGrid::cell(int row, int column) const {
    return item(row, column)->text();
}
