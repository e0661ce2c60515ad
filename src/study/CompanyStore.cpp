/*
 * Keeps one store pointer: install replaces it and installed returns it, null before any install.
 */
#include "CompanyStore.h"

namespace
{

CompanyStore *g_store = nullptr;

} // namespace

CompanyStore *CompanyStore::installed()
{
    return g_store;
}

void CompanyStore::install(CompanyStore *store)
{
    g_store = store;
}
