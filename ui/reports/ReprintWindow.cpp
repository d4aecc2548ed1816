#include "ui/reports/ReprintWindow.h"

#include "core/base/Messages.h"
#include "core/reports/ReprintRecordsModel.h"
#include "core/session/AppState.h"
#include "core/store/NumberText.h"
#include "ui/reports/ReportSetup.h"
#include "ui/widgets/ListView.h"
#include "ui_ReprintWindow.h"

namespace {
constexpr int OrderNumberColumn = 1;
const QString NoOrderPickedMessage = QStringLiteral("请先在列表中选择要补打的订单");
const QString NoticeTitle = QStringLiteral("提示！");
} // namespace

ReprintWindow::ReprintWindow(qint32 pickedOrder, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ReprintWindow>()), m_model(new ReprintRecordsModel(this)),
      m_pickedOrder(pickedOrder)
{
    ui->setupUi(this);
    setFixedSize(size());

    QTreeView *list = ui->超级列表框1;
    ShowList(list, m_model, m_model->columns());

    connect(ui->按钮1, &QPushButton::clicked, this, &ReprintWindow::QueryReprintOrders);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Only a pick changes the order to print: losing the selection (a
        // new query) keeps the order picked last.
        if (ui->超级列表框1->selectionModel()->hasSelection())
            OnReprintRowSelected();
    });
    connect(ui->按钮_打印收据, &QPushButton::clicked, this, &ReprintWindow::OnReprintReceipt);
    connect(ui->按钮_打印发票, &QPushButton::clicked, this, &ReprintWindow::OnReprintInvoice);

    OpenReprint();
}

ReprintWindow::~ReprintWindow() = default;

// The list stays empty until 查询 is pressed.
void ReprintWindow::OpenReprint()
{
    DefaultDateRange(ui->日期框1, ui->日期框2);
}

// The boxes are not compared: a start after the end lists nothing.
void ReprintWindow::QueryReprintOrders()
{
    m_model->setRows(ListSalesRecords(App().Database, ui->日期框1->date(), ui->日期框2->date()));
}

// The number is the one the row shows, so the receipt prints what the user
// picked.
void ReprintWindow::OnReprintRowSelected()
{
    const int row = ui->超级列表框1->selectionModel()->selectedRows().value(0).row();
    const QString text = m_model->index(row, OrderNumberColumn).data().toString();
    m_pickedOrder = qint32(store::Truncate(store::ToNumber(text)));
}

// The buttons print the order picked last in the run, also in an earlier
// opening of the window. With none picked there is nothing to print: an
// empty document would waste a pre-printed form.
void ReprintWindow::printPickedOrder(OrderDocumentWindow::Kind document)
{
    if (m_pickedOrder == 0) {
        Msg(NoOrderPickedMessage, Box::Warning, NoticeTitle);
        return;
    }
    OrderDocumentWindow window(document, m_pickedOrder);
    window.exec();
}

void ReprintWindow::OnReprintReceipt()
{
    printPickedOrder(OrderDocumentWindow::Receipt);
}

void ReprintWindow::OnReprintInvoice()
{
    printPickedOrder(OrderDocumentWindow::Invoice);
}
