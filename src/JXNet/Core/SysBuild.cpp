#include "JXNet/Core/SysBuild.h"

#include "JXNet/Core/SystemBuilderFactory.h"

cSystemBuilder::cSystemBuilder(const char* name, UWORD numberOfParameters, UWORD cacheSize, int removalPolicy)
    : cNetObject(name, numberOfParameters, true, false)
    , mCacheSize(cacheSize)
    , mRemovalPolicy(removalPolicy)
{
}

cSystemBuilder::~cSystemBuilder()
{
    UnregisterNetworkObject();
}

void cSystemBuilder::EntrypointMessage(cJXNetMessage& message)
{
    cNetObject::EntrypointMessage(message);
}

void cSystemBuilder::ActionTick()
{
}

void cSystemBuilder::ClearAllLinkCommands()
{
}

void cSystemBuilder::ReportPoolsFullState()
{
}

cSystemBuilder* CreateDefaultSystemBuilder(int removalPolicy)
{
    return new cSystemBuilder("JXNet System Builder", 0, 40, removalPolicy);
}

void DeleteSystemBuilder(cSystemBuilder* builder)
{
    delete builder;
}
