#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qvp {

/// Once the next modal dialog is up, runs `act` on it (for example clicks
/// one of its buttons), so that a test can drive a dialog's Execute().
inline void WhenModal(std::function<void(QWidget&)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            act(*dialog);
    });
}

/// Clicks a named button of the next modal dialog.
inline void ClickWhenModal(const QString& button)
{
    WhenModal([button](QWidget& dialog) {
        if (auto* b = dialog.findChild<QPushButton*>(button))
            b->click();
    });
}

} // namespace qvp
