#include "ui/ResultGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <vector>

#include "ui/Fonts.h"

namespace {

// Children of the table, in the order of the cells on the screen: row by row, two to a row.
int ChildIndex(int row, int column) {
    return row * 2 + column;
}

class ResultGridAccessible;

// One cell of the grid as a screen reader sees it: a column header in row 0, a row header in
// column 0, otherwise a score.
class ResultCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ResultCellAccessible(ResultGrid* grid, int row, int column)
        : grid_(grid), row_(row), column_(column) {}

    bool isValid() const override { return grid_ && row_ < grid_->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return grid_ && grid_->window() ? grid_->window()->windowHandle() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!grid_ || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return grid_->spokenText(row_, column_);
    }
    void setText(QAccessible::Text, const QString&) override {} // read only
    QRect rect() const override {
        if (!grid_)
            return {};
        const QRect r = grid_->visualRect(grid_->model()->index(row_, column_));
        return r.translated(grid_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override {
        if (row_ == 0)
            return QAccessible::ColumnHeader;
        return column_ == 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!grid_)
            return s;
        s.readOnly = true;
        s.invisible = !grid_->isVisible();
        s.focusable = true;
        const QModelIndex current = grid_->currentIndex();
        s.focused = grid_->hasFocus() && current.row() == row_ && current.column() == column_;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // The cell's place in the table below the column headers (-1 for a column header), and its
    // headers.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<ResultGrid> grid_;
    int row_;
    int column_;
};

class ResultGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ResultGridAccessible(ResultGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~ResultGridAccessible() override {
        for (QAccessible::Id id : cells_) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Every cell is a child, the header cells included; Qt's own hidden headers are not.
    int childCount() const override { return grid()->rowCount() * 2; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellInterface(index / 2, index % 2);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < cells_.size(); ++i) {
            if (cells_[i] && QAccessible::accessibleInterface(cells_[i]) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = grid()->indexAt(at);
        return index.isValid() ? cellInterface(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = grid()->currentIndex();
        if (!grid()->hasFocus() || !current.isValid())
            return nullptr;
        return cellInterface(current.row(), current.column());
    }

    // The rows under the column headers: a row header, then the score.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return cellInterface(row + 1, column);
    }
    int columnCount() const override { return 2; }
    int rowCount() const override { return grid()->rowCount() - 1; }
    QString columnDescription(int column) const override {
        return column >= 0 && column < columnCount() ? grid()->spokenText(0, column) : QString();
    }
    QString rowDescription(int row) const override {
        return row >= 0 && row < rowCount() ? grid()->spokenText(row + 1, 0) : QString();
    }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {} // the cells read live

    // Made once per cell, the first time a reader asks for it.
    QAccessibleInterface* cellInterface(int row, int column) const {
        const auto index = static_cast<size_t>(ChildIndex(row, column));
        if (cells_.size() < static_cast<size_t>(childCount()))
            cells_.resize(static_cast<size_t>(childCount()), 0);
        if (index >= cells_.size())
            return nullptr;
        if (!cells_[index]) {
            // Owned by Qt's cache from here on; deleted with this table.
            // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
            cells_[index] = QAccessible::registerAccessibleInterface(
                new ResultCellAccessible(grid(), row, column));
        }
        return QAccessible::accessibleInterface(cells_[index]);
    }

private:
    ResultGrid* grid() const { return static_cast<ResultGrid*>(widget()); }

    mutable std::vector<QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> ResultCellAccessible::columnHeaderCells() const {
    auto* table = static_cast<ResultGridAccessible*>(parent());
    if (!table || row_ == 0)
        return {};
    return {table->cellInterface(0, column_)};
}

QList<QAccessibleInterface*> ResultCellAccessible::rowHeaderCells() const {
    auto* table = static_cast<ResultGridAccessible*>(parent());
    if (!table || row_ == 0 || column_ == 0)
        return {};
    return {table->cellInterface(row_, 0)};
}

// The label column. A label a few pixels too long for the margins the style keeps on both sides
// of a cell gives up the right-hand one and shows whole; one longer still ends in "…" at the
// cell's edge and shows whole in a tooltip.
class LabelCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        QStyledItemDelegate::paint(painter, Widened(option), index);
        painter->restore();
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() == QEvent::ToolTip && !Fits(option, index)) {
            QToolTip::showText(event->globalPos(), index.data().toString().trimmed(),
                               view->viewport(), option.rect);
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    static const QStyle* StyleOf(const QStyleOptionViewItem& option) {
        return option.widget ? option.widget->style() : QApplication::style();
    }
    // What the style keeps free on either side of a cell's text.
    static int Margin(const QStyleOptionViewItem& option) {
        return StyleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) +
               1;
    }
    static QStyleOptionViewItem Widened(const QStyleOptionViewItem& option) {
        QStyleOptionViewItem wider(option);
        wider.rect.setRight(option.rect.right() + Margin(option));
        return wider;
    }
    bool Fits(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        QStyleOptionViewItem cell = Widened(option);
        initStyleOption(&cell, index);
        const QRect text =
            StyleOf(cell)->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
        return cell.fontMetrics.horizontalAdvance(cell.text) <= text.width() - 2 * Margin(cell);
    }
};

QAccessibleInterface* ResultGridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ResultGrid") && object && object->isWidgetType())
        return new ResultGridAccessible(static_cast<ResultGrid*>(object));
    return nullptr;
}

} // namespace

ResultGrid::ResultGrid(QWidget* parent, const QString& name, const ResultGridLayout& layout)
    : QTableWidget(layout.rows, 2, parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(&ResultGridFactory), true);
    Q_UNUSED(factoryInstalled);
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
    setItemDelegateForColumn(0, new LabelCellDelegate(this));
    for (int row = 0; row < layout.rows; ++row) {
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
    // The keyboard starts on the first score, not on the empty corner.
    if (layout.rows > 1)
        selectionModel()->setCurrentIndex(model()->index(1, 1), QItemSelectionModel::NoUpdate);
    hide();
}

void ResultGrid::setCell(int row, int column, const QString& text) {
    item(row, column)->setText(text);
}

QString ResultGrid::cell(int row, int column) const {
    return item(row, column)->text();
}

QString ResultGrid::spokenText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    if (!cell)
        return {};
    const QString spoken = cell->data(Qt::AccessibleTextRole).toString();
    return (spoken.isEmpty() ? cell->text() : spoken).trimmed();
}

void ResultGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // QTableView's own notice numbers the cells after its hidden headers; this grid's readers
    // know the cells by their place on the screen.
    QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
    if (current.isValid() && hasFocus())
        announceCurrentCell();
}

void ResultGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    // The score column may run past the right edge; nothing but blank cell lies beyond it. The
    // table never scrolls sideways, so the labels show from their first pixel whatever cell is
    // current: when the table is first shown with the first score current, after the arrow keys
    // or a click, and under a sideways wheel.
    horizontalScrollBar()->setRange(0, 0);
}

void ResultGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // After the notice that the grid has the focus, which Qt sends once this returns.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            announceCurrentCell();
    });
}

void ResultGrid::announceCurrentCell() {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(ChildIndex(current.row(), current.column()));
    QAccessible::updateAccessibility(&event);
}
