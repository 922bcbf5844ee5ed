#pragma once

#include <QList>
#include <QSlider>
#include <QVector>

// A slider that draws tick marks at chosen values on both sides of its groove.
class CustomSlider : public QSlider {
    Q_OBJECT
public:
    explicit CustomSlider(QWidget* parent = nullptr);

    void set_tick_values(const QList<int>& values);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw_ticks();

    QVector<int> tick_values_;
};
