#pragma once

#include <QString>

// What the chart window asks of the chart settings window: the settings tabs, the new chart
// project and the data import. The program gives it the settings window; tests a scripted one.
class ChartSettings {
public:
    virtual ~ChartSettings() = default;

    // Shows the window modally in mode: a settings tab's tag, 10 (new project) or 20 (data import).
    virtual void OpenInMode(int mode) = 0;
    // The last opening ended with the user's acceptance.
    virtual bool Accepted() const = 0;
    // The last accepted opening changed the page background.
    virtual bool BackgroundChanged() const = 0;
    // The command-line import, without showing the window: the poster's persons from dataFile
    // around probandId. False when it failed (the user has been told why).
    virtual bool ImportFromCommandLine(int probandId, const QString& dataFile) = 0;
};
