#include "JXNet/QT/MultiUnitFinder.h"

#include <atomic>

namespace
{
std::atomic<cMultiUnitFinder*> gProcessUnitFinder{nullptr};
} // namespace

void SetProcessUnitFinder(cMultiUnitFinder* finder)
{
    gProcessUnitFinder.store(finder);
}

cMultiUnitFinder* GetProcessUnitFinder()
{
    return gProcessUnitFinder.load();
}

cMultiUnitFinder::cMultiUnitFinder(QObject* parent)
    : QObject(parent)
{
    RegisterUnitMetaType();
}

cMultiUnitFinder::~cMultiUnitFinder()
{
    cMultiUnitFinder* self = this;
    gProcessUnitFinder.compare_exchange_strong(self, nullptr);
    // The finders are children; they go without reporting their units lost.
    for (cUnitFinder* finder : mFinders)
        disconnect(finder, nullptr, this, nullptr);
}

cUnitFinder* cMultiUnitFinder::FindFinder(const QString& findString) const
{
    for (cUnitFinder* finder : mFinders)
        if (finder->GetFindString() == findString)
            return finder;
    return nullptr;
}

void cMultiUnitFinder::AddFindString(const QString& findString)
{
    if (FindFinder(findString) != nullptr)
        return;
    cUnitFinder* finder = new cUnitFinder(findString, this, mFinderOptions);
    mFinders.append(finder);
    connect(finder, &cUnitFinder::UnitFound, this, &cMultiUnitFinder::SingleUnitFound);
    connect(finder, &cUnitFinder::UnitLost, this, &cMultiUnitFinder::SingleUnitLost);
}

void cMultiUnitFinder::RemoveFindString(const QString& findString)
{
    cUnitFinder* finder = FindFinder(findString);
    if (finder == nullptr)
        return;
    mFinders.removeOne(finder);
    disconnect(finder, nullptr, this, nullptr);
    delete finder;

    QList<sUnit> lost;
    {
        std::lock_guard<std::mutex> lock(mUnitsMutex);
        for (int i = 0; i < mUnits.size();)
        {
            if (mUnits[i].findString == findString)
                lost.append(mUnits.takeAt(i));
            else
                ++i;
        }
    }
    for (const sUnit& unit : lost)
        emit UnitLost(unit);
}

void cMultiUnitFinder::RemoveAllFindStrings()
{
    for (cUnitFinder* finder : mFinders)
    {
        disconnect(finder, nullptr, this, nullptr);
        delete finder;
    }
    mFinders.clear();

    QList<sUnit> lost;
    {
        std::lock_guard<std::mutex> lock(mUnitsMutex);
        lost.swap(mUnits);
    }
    for (const sUnit& unit : lost)
        emit UnitLost(unit);
}

QList<sUnit> cMultiUnitFinder::GetUnits()
{
    std::lock_guard<std::mutex> lock(mUnitsMutex);
    return mUnits;
}

QList<sUnit> cMultiUnitFinder::GetUnitsForFindString(const QString& findString)
{
    QList<sUnit> units;
    std::lock_guard<std::mutex> lock(mUnitsMutex);
    for (const sUnit& unit : mUnits)
        if (unit.findString == findString)
            units.append(unit);
    return units;
}

QHostAddress cMultiUnitFinder::GetAddressOfUnit(const QString& findString, const QString& name) const
{
    const cUnitFinder* finder = FindFinder(findString);
    if (finder == nullptr)
        return QHostAddress();
    for (const sUnit& unit : finder->GetUnits())
        if (unit.name == name)
            return unit.address;
    return QHostAddress();
}

void cMultiUnitFinder::SingleUnitFound(sUnit unit)
{
    {
        std::lock_guard<std::mutex> lock(mUnitsMutex);
        mUnits.append(unit);
    }
    emit UnitFound(unit);
}

void cMultiUnitFinder::SingleUnitLost(sUnit unit)
{
    {
        std::lock_guard<std::mutex> lock(mUnitsMutex);
        mUnits.removeAll(unit);
    }
    emit UnitLost(unit);
}
