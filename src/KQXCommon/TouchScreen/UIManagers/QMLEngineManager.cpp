#include "KQXCommon/TouchScreen/UIManagers/QMLEngineManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/TouchScreen/UIManagers/QMLIncubationController.h"

#include <QColor>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QQmlContext>
#include <QQmlEngine>
#include <atomic>

namespace
{
std::atomic<cQMLEngineManager*> gInstance{nullptr};
QMutex gInstanceMutex;

// What the layers above hand in; read and written on the GUI thread.
QList<QPair<QString, cQMLEngineManager::tImageProviderFactory>>& ImageProviderFactories()
{
    static QList<QPair<QString, cQMLEngineManager::tImageProviderFactory>> factories;
    return factories;
}
cQMLEngineManager::tScalingFactorSource gScreenScalingSource = nullptr;
cQMLEngineManager::tScalingFactorSource gFontScalingSource = nullptr;
} // namespace

cQMLEngineManager* cQMLEngineManager::Instance()
{
    cQMLEngineManager* manager = gInstance.load();
    if (manager != nullptr)
        return manager;
    gInstanceMutex.lock();
    manager = gInstance.load();
    if (manager != nullptr)
    {
        gInstanceMutex.unlock();
        LogError(JX_HERE, "cQMLEngineManager creation contested. access may NULL");
        return manager;
    }
    manager = new cQMLEngineManager();
    gInstance = manager;
    gInstanceMutex.unlock();
    manager->Initialise();
    return manager;
}

QQmlEngine* cQMLEngineManager::GetEngine()
{
    return Instance()->mEngine;
}

QQmlIncubationController* cQMLEngineManager::GetIncubationController()
{
    return Instance()->mIncubationController;
}

void cQMLEngineManager::Initialise()
{
    mEngine = new QQmlEngine(nullptr);
    // Warnings stay on the engine's warnings() signal instead of standard error.
    mEngine->setOutputWarningsToStandardError(false);
    mIncubationController = new cQMLIncubationController(nullptr);
    mEngine->setIncubationController(mIncubationController);
    for (const auto& provider : ImageProviderFactories())
        mEngine->addImageProvider(provider.first, provider.second());
    QQmlContext* root = mEngine->rootContext();
    root->setContextProperty(QStringLiteral("_editor"), true);
    PublishScalingFactors();
    root->setContextProperty(QStringLiteral("_blockingLayerColour"), QColor(25, 25, 25, 170));
    root->setContextProperty(QStringLiteral("_tftActiveColour"), QColor(247, 173, 52, 255));
    root->setContextProperty(QStringLiteral("_virtualSoundCheckColour"), QColor(255, 90, 0, 255));
}

void cQMLEngineManager::PublishScalingFactors()
{
    QQmlContext* root = mEngine->rootContext();
    if (gScreenScalingSource != nullptr)
        root->setContextProperty(QStringLiteral("_screenScalingFactor"), gScreenScalingSource());
    if (gFontScalingSource != nullptr)
        root->setContextProperty(QStringLiteral("_fontScalingFactor"), gFontScalingSource());
}

void cQMLEngineManager::UpdateScalingFactors()
{
    Instance()->PublishScalingFactors();
}

cQMLEngineManager::~cQMLEngineManager()
{
    delete mEngine;
    delete mIncubationController;
}

void cQMLEngineManager::Delete()
{
    gInstanceMutex.lock();
    cQMLEngineManager* manager = gInstance.exchange(nullptr);
    gInstanceMutex.unlock();
    delete manager;
}

void cQMLEngineManager::RegisterImageProvider(const QString& id, tImageProviderFactory factory)
{
    if (factory == nullptr)
        return;
    auto& factories = ImageProviderFactories();
    bool replaced = false;
    for (auto& entry : factories)
        if (entry.first == id)
        {
            entry.second = factory;
            replaced = true;
        }
    if (!replaced)
        factories.append(qMakePair(id, factory));
    cQMLEngineManager* manager = gInstance.load();
    if (manager != nullptr && manager->mEngine != nullptr)
    {
        // The new factory's provider takes the id over.
        if (manager->mEngine->imageProvider(id) != nullptr)
            manager->mEngine->removeImageProvider(id);
        manager->mEngine->addImageProvider(id, factory());
    }
}

void cQMLEngineManager::SetScalingFactorSources(tScalingFactorSource screen, tScalingFactorSource font)
{
    gScreenScalingSource = screen;
    gFontScalingSource = font;
}
