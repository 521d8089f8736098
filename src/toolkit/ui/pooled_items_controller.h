// Keeps a row or a column of entries in step with a reactive list. Every change destroys all entries and clones anew.
#pragma once

#include <functional>
#include <variant>

#include "core/shared_list.h"
#include "engine/content/template.h"
#include "reactive/rx_val.h"

namespace Quillkit::PooledItemsController {

/// How one kind of datum becomes an entry. What `setup` makes ends with the tracker that it is given.
template <class Datum>
struct EntryData {
  std::function<void()> disableTemplate;
  std::function<void(const Datum&, const ITracker&)> setup;
};

/// Entries are clones of `model`, which `setup(datum, clone, tracker)` fills in.
template <class Datum, class View, class Setup>
EntryData<Datum> TemplateEntry(View& model, Entity& parent, Setup setup) {
  const Handle<Entity> source = model.entity();
  return {[source] { source->SetActive(false); },
          [source, parent = Handle(parent), setup](const Datum& datum, const ITracker& tracker) {
            const Handle<Entity> clone = Clone(*source, {.parent = &*parent, .active = true});
            tracker.Track([clone] {
              if (clone) clone->Destroy();
            });
            setup(datum, clone->RequireComponent<View>(), tracker);
          }};
}

template <class Datum, class View, class Setup>
EntryData<Datum> TemplateEntrySameParent(View& model, Setup setup) {
  return TemplateEntry<Datum>(model, Deref(model.entity().parent()), std::move(setup));
}

/// An item is a datum, or a variant of data, each of which needs its template.
template <class Item, class... Data>
void SetupSimpleItemsPool(const IRxVal<SharedList<Item>>& datasRx, const ITracker& tracker,
                          EntryData<Data>... templates) {
  (templates.disableTemplate(), ...);
  datasRx.SubscribeWithSubTracker(tracker, [all = std::tuple(std::move(templates)...)](const auto& items,
                                                                                       const ITracker& entries) {
    const auto add = [&]<class Datum>(const Datum& datum) { std::get<EntryData<Datum>>(all).setup(datum, entries); };
    for (const Item& item : items) {
      if constexpr (sizeof...(Data) == 1) {
        add(item);
      } else {
        std::visit(add, item);
      }
    }
  });
}

}  // namespace Quillkit::PooledItemsController
