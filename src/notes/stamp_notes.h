#pragma once

class ControlCenter;

#include <QDateTime>
#include <QString>

// Opens every selected note of the Control Center's list, in list order.
void ViewSelectedNotes(ControlCenter& controlCenter);

// Put the current time or date into every selected note that has an open window,
// at its caret; a note that would grow past its limit is left as it is, with a
// message.
void StampTime(ControlCenter& controlCenter);
void StampDate(ControlCenter& controlCenter);

// "9:05 AM": the hour from 1 to 12, two-digit minutes and the locale's designator.
QString timeStampText(const QDateTime& moment);
// "Tuesday, Jan 5 1999": the locale's weekday and short month names.
QString dateStampText(const QDateTime& moment);
