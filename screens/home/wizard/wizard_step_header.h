#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

namespace velari::screens {

// Three equal segments, 4 pixels high: done and current ones in the accent
// colour, later ones pale sand.
class StepProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit StepProgressBar(int step = 0, QWidget* parent = nullptr);

    void setStep(int step);
    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] QSize sizeHint() const override { return { 240, 4 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] virtual QColor doneColor() const;

private:
    int m_step = 0;
};

// The wizard's step bar in saffron, announced as "Step 2 of 3: Date & time".
class WizardStepHeader : public StepProgressBar {
    Q_OBJECT
public:
    explicit WizardStepHeader(int step = 0, QWidget* parent = nullptr);

    void setStep(int step);

protected:
    [[nodiscard]] QColor doneColor() const override;
};

// An on/off switch with its label on the left.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(const QString& label, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velari::screens
