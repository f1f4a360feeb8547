// For the answers given to a modal window from inside its own event loop that check what they
// find there (QVERIFY, QCOMPARE ...).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "ScreenTest.h"

// A failed check returns from the answer alone: the window would stay open, and the test wait
// inside its event loop until the watchdog ends the whole run. Wrapped in this, an answer that
// leaves the test failed closes the window it was given (a dialog is rejected), so that the test
// goes on at once and reports the failure.
inline std::function<void(QWidget*)> CheckedAnswer(std::function<void(QWidget*)> answer) {
    return [answer = std::move(answer)](QWidget* modal) {
        const QPointer<QWidget> window = modal;
        answer(modal);
        if (!QTest::currentTestFailed() || !window || !window->isVisible())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->reject();
        else
            window->close();
    };
}

// AnswerNextModal with an answer that checks.
inline QPointer<QTimer> AnswerNextModalChecked(std::function<void(QWidget*)> answer,
                                               QWidget* below = QApplication::activeModalWidget(),
                                               int timeoutMs = 5000) {
    return AnswerNextModal(CheckedAnswer(std::move(answer)), below, timeoutMs);
}
