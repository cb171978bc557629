#pragma once

#include <QGroupBox>
#include <QLabel>

namespace corvex {

/// A label that reports a click of the left mouse button (the main
/// window's title and web address act as links).
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// A group frame that reports a click on the frame itself (not on one of
/// the controls inside it).
class ClickableGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace corvex
