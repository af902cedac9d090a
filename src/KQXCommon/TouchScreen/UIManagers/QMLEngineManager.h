#pragma once

#include <QString>

class QQmlEngine;
class QQmlImageProviderBase;
class QQmlIncubationController;
class cQMLIncubationController;

// The program's one QML engine, made on first use with its incubation controller, its image
// providers and the context properties every QML file may read. Every QML view is built on it,
// so types, providers and singletons are set up once per process. GUI thread only.
//
// The providers and the scaling factors come from the widget layers above; they hand them
// in through RegisterImageProvider and SetScalingFactorSources.
class cQMLEngineManager
{
public:
    typedef QQmlImageProviderBase* (*tImageProviderFactory)();
    typedef double (*tScalingFactorSource)();

    static cQMLEngineManager* Instance();
    static QQmlEngine* GetEngine();
    static QQmlIncubationController* GetIncubationController();
    // Publishes the current screen and font scaling factors again.
    static void UpdateScalingFactors();
    // Views on the engine must be gone first.
    static void Delete();

    // Makes the provider `id` part of the engine: at once when the engine exists, and for
    // every engine made later. The engine owns what the factory returns.
    static void RegisterImageProvider(const QString& id, tImageProviderFactory factory);
    // Where "_screenScalingFactor" and "_fontScalingFactor" come from; without sources they
    // are not published.
    static void SetScalingFactorSources(tScalingFactorSource screen, tScalingFactorSource font);

private:
    cQMLEngineManager() = default;
    ~cQMLEngineManager();
    cQMLEngineManager(const cQMLEngineManager&) = delete;
    cQMLEngineManager& operator=(const cQMLEngineManager&) = delete;

    void Initialise();
    void PublishScalingFactors();

    QQmlEngine* mEngine = nullptr;
    cQMLIncubationController* mIncubationController = nullptr;
};
