// Listener removal: reads each core event's delegate list (Poco keeps it in
// the event's strategy, reachable from a derived class) and removes, through
// the event's own remove, the delegates whose virtual table is in the module.
#include "live/ofLiveListeners.h"

#include <vector>

#include "events/ofEvents.h"
#include "live/ofLiveModule.h"

namespace {

template <class T>
struct EventAccess : ofEvent<T> {
    using Strategy = Poco::FIFOStrategy<T, Poco::AbstractDelegate<T>>;
    struct StrategyAccess : Strategy {
        static const typename Strategy::Delegates& delegates(const Strategy& s) {
            return s.*(&StrategyAccess::_delegates);
        }
    };
    static const Strategy& strategy(const ofEvent<T>& e) { return e.*(&EventAccess::_strategy); }
};

template <class T>
int sweep(ofEvent<T>& event, const ofLiveModule& module, bool remove) {
    std::vector<Poco::AbstractDelegate<T>*> found;
    for (const auto& d : EventAccess<T>::StrategyAccess::delegates(EventAccess<T>::strategy(event))) {
        // The list is read through a const view; the handle is the event's own.
        auto* p = const_cast<Poco::AbstractDelegate<T>*>(d.get());
        // The first word of a polymorphic object is its virtual table pointer.
        const void* vtable = *reinterpret_cast<void* const*>(p);
        if (module.contains(vtable)) found.push_back(p);
    }
    if (remove) {
        for (Poco::AbstractDelegate<T>* p : found) event.remove(p);
    }
    return static_cast<int>(found.size());
}

int sweepAll(const ofLiveModule& m, bool remove) {
    ofCoreEvents& e = ofEvents;
    return sweep(e.setup, m, remove) + sweep(e.update, m, remove) + sweep(e.draw, m, remove) +
           sweep(e.exit, m, remove) + sweep(e.windowResized, m, remove) + sweep(e.keyPressed, m, remove) +
           sweep(e.keyReleased, m, remove) + sweep(e.mouseMoved, m, remove) + sweep(e.mouseDragged, m, remove) +
           sweep(e.mousePressed, m, remove) + sweep(e.mouseReleased, m, remove) + sweep(e.audioReceived, m, remove) +
           sweep(e.audioRequested, m, remove);
}

}  // namespace

int ofLiveRemoveListeners(const ofLiveModule& module) {
    return sweepAll(module, true);
}

int ofLiveCountListeners(const ofLiveModule& module) {
    return sweepAll(module, false);
}
