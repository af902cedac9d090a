#pragma once

#include "JXNet/QT/UnitFinder.h"

#include <QList>
#include <mutex>
#include <QObject>

// The process's set of finders, one per find string, with the merged list of the units
// they hear. The list may be read from any thread; everything else runs on the GUI thread.
class cMultiUnitFinder : public QObject
{
    Q_OBJECT
public:
    explicit cMultiUnitFinder(QObject* parent = nullptr);
    ~cMultiUnitFinder() override;

    // Used for finders added from now on (tests narrow the network and the period).
    void SetFinderOptions(const sUnitFinderOptions& options) { mFinderOptions = options; }

    void AddFindString(const QString& findString);
    void RemoveFindString(const QString& findString);
    void RemoveAllFindStrings();

    QList<sUnit> GetUnits();
    QList<sUnit> GetUnitsForFindString(const QString& findString);
    // GUI thread only: reads the finder's own list.
    QHostAddress GetAddressOfUnit(const QString& findString, const QString& name) const;

signals:
    void UnitFound(sUnit unit);
    void UnitLost(sUnit unit);

public slots:
    void SingleUnitFound(sUnit unit);
    void SingleUnitLost(sUnit unit);

private:
    cUnitFinder* FindFinder(const QString& findString) const;

    sUnitFinderOptions mFinderOptions;
    QList<cUnitFinder*> mFinders;
    QList<sUnit> mUnits;
    mutable std::mutex mUnitsMutex;
};

// The program's one unit finder, which link threads use to turn a unit name into an
// address. Null when none is installed.
void SetProcessUnitFinder(cMultiUnitFinder* finder);
cMultiUnitFinder* GetProcessUnitFinder();
