#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/ui/EventList.h"

namespace wb {

// Fires scene-configured event lists as its object is shown and hidden: `onEnableevent` each
// time it becomes active and enabled, `onDisableEvent` each time it stops being so.
class InvokeEventsOnEnable : public Behaviour {
 public:
  EventList onEnableevent;
  EventList onDisableEvent;

  const char* className() const override { return "InvokeEventsOnEnable"; }
  void OnEnable() override { onEnableevent.invoke(); }
  void OnDisable() override { onDisableEvent.invoke(); }
};

}  // namespace wb
