#pragma once

// For tests and benchmarks of the main window (link them with views): the
// start's global objects, made in its order over the data folder in use,
// bound as the start-up wiring binds them and let go of in that order,
// without the start's windows; the data source is the companies' store
// meanwhile.
#include "DataSourceStore.h"
#include "clsCompanies.h"
#include "clsEventMgr.h"
#include "clsLibMgr.h"
#include "clsMouseTracker.h"
#include "clsViewMgr.h"
#include "clsWebResourceMgr.h"

#include <memory>

struct WindowGlobals {
    WindowGlobals()
    {
        web = std::make_unique<clsWebResourceMgr>();
        web->bind();
        library = std::make_unique<clsLibMgr>();
        theLibMgr = library.get();
        libraryOpen = library->LibOpenInitialDBFromAppPath();
        companies = std::make_unique<clsCompanies>();
        companies->bind();
        views = std::make_unique<clsViewMgr>(companies.get());
        views->bind();
        events = std::make_unique<clsEventMgr>();
        theEventMgr = events.get();
        tracker = std::make_unique<clsMouseTracker>();
        theMouseTracker = tracker.get();
        clsMouseTracker::setShared(tracker.get());
    }
    ~WindowGlobals()
    {
        clsMouseTracker::setShared(nullptr);
        theMouseTracker = nullptr;
        tracker.reset();
        theEventMgr = nullptr;
        events.reset();
        views.reset();
        companies.reset();
        theLibMgr = nullptr;
        library.reset();
        web.reset();
    }
    WindowGlobals(const WindowGlobals &) = delete;
    WindowGlobals &operator=(const WindowGlobals &) = delete;

    DataSourceStore::Installed store;
    std::unique_ptr<clsWebResourceMgr> web;
    std::unique_ptr<clsLibMgr> library;
    bool libraryOpen = false;
    std::unique_ptr<clsCompanies> companies;
    std::unique_ptr<clsViewMgr> views;
    std::unique_ptr<clsEventMgr> events;
    std::unique_ptr<clsMouseTracker> tracker;
};
