#pragma once

class cSystemBuilder;

// The syscall layer creates and deletes the default builder through these, so it needs
// no more of the builder than its name.
cSystemBuilder* CreateDefaultSystemBuilder(int removalPolicy);
void DeleteSystemBuilder(cSystemBuilder* builder);
