#pragma once

#include <QWidget>

class QVariantAnimation;

namespace velari::screens {

// The circular progress indicator: an indeterminate saffron arc.
class CircularProgress : public QWidget {
    Q_OBJECT
public:
    explicit CircularProgress(int size = 36, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* m_spin;
    double m_phase = 0.0;
};

// The 2-pixel indeterminate bar shown on top of a page while it reloads.
class LinearProgress : public QWidget {
    Q_OBJECT
public:
    explicit LinearProgress(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* m_run;
    double m_phase = 0.0;
};

} // namespace velari::screens
