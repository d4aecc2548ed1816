#pragma once
// Shows the stored stock-alarm threshold and stores a new one, which the
// stock watch and the shortage report use at once.

#include <QDialog>
#include <memory>

namespace Ui {
class AlarmThresholdWindow;
}

class AlarmThresholdWindow : public QDialog {
    Q_OBJECT
public:
    explicit AlarmThresholdWindow(QWidget *parent = nullptr);
    ~AlarmThresholdWindow() override;

private:
    void OnAlarmWindowCreated();
    void SaveAlarmThreshold();

    std::unique_ptr<Ui::AlarmThresholdWindow> ui;
};
