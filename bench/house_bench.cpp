// Figures of the whole game on the real house. Times are wall time on the fixed clock: see House.
#include <fmt/format.h>

#include "core/errors.h"
#include "engine/render/render_system.h"
#include "game/objects/spawning.h"
#include "game/save/save_file.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "house.h"
#include "measure.h"
#include "play/targets.h"
#include "toddler_bench.h"
#include "window_bench.h"

namespace Bench {
namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr int kExtraObjects = 2000;
constexpr std::size_t kSavedObjects = 1000;
constexpr int kSaves = 20;
/// A small thing of the house that stands for any other in crowds of copies.
const TemplateAddress kFiller{"things/knick_knacks/toadstool.json"};
constexpr std::size_t kFillerColumns = 100;

/// What a room holds once it has been looked at untouched for as long as the fingers wait. Counted, not timed, so that
/// every run on every machine finds the same rooms.
struct RoomSurvey {
  Room room;
  int draggables = 0;  ///< Things in view that a finger can carry.
  int drawCalls = 0;
  int dolls = 0;
};

/// Each room that the menu leads to, surveyed in one run of the app.
const std::vector<RoomSurvey>& Survey() {
  static const std::vector<RoomSurvey> surveys = [] {
    std::vector<RoomSurvey> found;
    House house;
    house.StartToTitle();
    for (const Room room : MenuRooms()) {
      house.Enter(room);
      house.app().Step(kWarmUpFrames);
      Use<RenderSystem>().Screenshot();
      const View view = LookAround();
      found.push_back({room, static_cast<int>(view.draggables.size()), Use<RenderSystem>().drawCalls(), view.dolls});
      house.LeaveToMenu();
    }
    return found;
  }();
  return surveys;
}

/// The room with the most things in view for the fingers to carry, the first in the menu's order on a tie. The ten
/// fingers need a thing each.
Room Busiest() {
  const RoomSurvey& busiest = std::ranges::max(Survey(), {}, &RoomSurvey::draggables);
  if (busiest.draggables < TenFingers::kFingers) {
    throw std::runtime_error(fmt::format("No room has {} things to carry in view; {} has the most, {}.",
                                         TenFingers::kFingers, busiest.room.button(), busiest.draggables));
  }
  return busiest.room;
}

/// Runs the benchmark's one iteration. A failure becomes its error, so that the other figures still come.
template <class Body>
void Once(benchmark::State& state, Body body) {
  for (auto _ : state) {
    try {
      body();
    } catch (const std::exception& failure) {
      state.SkipWithError(DescribeException(failure).c_str());
    }
  }
}

void HouseRooms(benchmark::State& state) {
  Once(state,
       [&] { state.counters["house_draw_calls"] = std::ranges::max(Survey(), {}, &RoomSurvey::drawCalls).drawCalls; });
}
BENCHMARK(HouseRooms)->Iterations(1);

/// Process start itself (loading the program) is not counted, only the app's construction onwards.
void HouseStart(benchmark::State& state) {
  Once(state, [&] {
    const Room busiest = Busiest();
    House house;
    state.counters["start_to_menu_ms"] = house.StartToTitle();
    state.counters["menu_to_house_ms"] = house.Enter(busiest);
  });
}
BENCHMARK(HouseStart)->Iterations(1);

std::vector<double> DraggingFrames(House& house) {
  TenFingers fingers(house);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) fingers.Frame();
  std::vector<double> frames;
  for (int frame = 0; frame < kMeasuredFrames; ++frame) frames.push_back(fingers.Frame());
  return frames;
}

/// Hangs copies of a small thing in rows a unit apart, so that none touches another, over a storey far from the one
/// in view, until the house has `count` more objects. A spawned thing stays where it is put until it is carried.
void SpawnOutOfView(House& house, Room inView, std::size_t count) {
  ObjectResolver& resolver = house.resolver();
  const std::vector<Entity*> all = Play::AllEntities();
  const auto floors = std::ranges::find_if(all, [](Entity* each) { return each->GetComponent<FloorManager>(); });
  const FloorManager& manager = *(*floors)->GetComponent<FloorManager>();
  const float floorY = manager.floor((inView.storey + 2) % manager.floorCount()).transform().position().y;
  for (std::size_t made = 0; made < count; ++made) {
    const Vector3 place{static_cast<float>(made % kFillerColumns) - kFillerColumns / 2.f,
                        floorY + 0.5f + static_cast<float>(made / kFillerColumns), 0};
    ObjectInit* object = Spawning::Spawn(place, kFiller, resolver);
    if (!object) throw std::runtime_error("The filler could not be spawned.");
    if (Play::IsInView(object->entity())) throw std::runtime_error("A filler is in view.");
  }
}

/// The dragging frames of a fresh house, which the same fingers play in the same way each time.
std::vector<double> DraggingFrames(Room room, std::size_t extraObjects) {
  House house;
  house.StartToTitle();
  house.Enter(room);
  SpawnOutOfView(house, room, extraObjects);
  house.app().Step(kWarmUpFrames);
  return DraggingFrames(house);
}

void HouseFrame(benchmark::State& state) {
  Once(state, [&] {
    const Room busiest = Busiest();
    const std::vector<double> plain = DraggingFrames(busiest, 0);
    const std::vector<double> crowded = DraggingFrames(busiest, kExtraObjects);
    state.counters["house_frame_p99_us"] = Percentile(plain, 0.99);
    state.counters["house_frame_growth"] = Percentile(crowded, 0.5) / Percentile(plain, 0.5);
  });
}
BENCHMARK(HouseFrame)->Iterations(1);

void HouseIdle(benchmark::State& state) {
  Once(state, [&] {
    const RoomSurvey& withDolls = std::ranges::max(Survey(), {}, &RoomSurvey::dolls);
    if (withDolls.dolls == 0) throw std::runtime_error("No room shows a doll.");
    House house;
    house.StartToTitle();
    house.Enter(withDolls.room);
    house.app().Step(kWarmUpFrames);
    const std::size_t before = Allocations();
    house.app().Step(kMeasuredFrames);
    state.counters["house_idle_allocations"] = static_cast<double>(Allocations() - before) / kMeasuredFrames;
  });
}
BENCHMARK(HouseIdle)->Iterations(1);

/// The records of every object and their text, as a save writes them to its files. A house that already has more
/// objects is saved as it is, and its time given for a thousand of them.
void HouseSave(benchmark::State& state) {
  Once(state, [&] {
    const Room busiest = Busiest();
    House house;
    house.StartToTitle();
    house.Enter(busiest);
    const std::size_t present = house.resolver().objects().size();
    SpawnOutOfView(house, busiest, kSavedObjects - std::min(present, kSavedObjects));
    const double share = static_cast<double>(kSavedObjects) / static_cast<double>(house.resolver().objects().size());
    house.app().Step(kWarmUpFrames);
    std::vector<double> saves;
    std::size_t bytes = 0;
    for (int save = 0; save < kSaves; ++save) {
      const auto start = std::chrono::steady_clock::now();
      const SaveFiles files = house.resolver().CreateSaveFiles();
      bytes = files.mainSave.WriteToJson().size() + files.characterSelection.WriteToJson().size();
      saves.push_back(MillisecondsSince(start));
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["house_save_ms"] = Percentile(saves, 0.5) * share;
  });
}
BENCHMARK(HouseSave)->Iterations(1);

void HouseWindow(benchmark::State& state) {
  Once(state, [&] {
    const WindowMemory memory = HouseWindowMemory(Busiest());
    state.counters["house_rss_mb"] = memory.peakKilobytes / 1024;
    state.counters["house_rss_growth"] = memory.afterTripsKilobytes / memory.afterOneTripKilobytes;
  });
}
BENCHMARK(HouseWindow)->Iterations(1)->UseRealTime();

void HouseToddler(benchmark::State& state) {
  Once(state, [&] { state.counters["house_toddler_rss_growth"] = HouseToddlerGrowth(); });
}
BENCHMARK(HouseToddler)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace Bench
