#pragma once

#include <QWidget>

class QLabel;
class QTimer;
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

// The determinate bar of long work (a year's calendar, a scan, a report): a
// track that fills by the fraction reported, with the step's short label
// beneath. begin() keeps it hidden for the first half second, so quick work
// never flashes a bar; finish() hides it.
class WorkProgressBar : public QWidget {
    Q_OBJECT
public:
    // Work shorter than this shows no bar.
    static constexpr int ShowAfterMs = 500;

    explicit WorkProgressBar(QWidget* parent = nullptr);

    void begin();
    // fraction is clamped to [0, 1]; it never moves backwards within one run.
    void setProgress(double fraction, const QString& label);
    void finish();

    [[nodiscard]] double fraction() const { return m_fraction; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool isRunning() const { return m_running; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_delay;
    QLabel* m_label;
    double m_fraction = 0.0;
    bool m_running = false;
};

} // namespace velari::screens
