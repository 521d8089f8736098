#include "game/save/game_play_saving.h"

#include <array>
#include <charconv>
#include <map>
#include <span>
#include <vector>

#include "core/app_local.h"
#include "core/failure_notice.h"
#include "core/log.h"
#include "core/log_time_scope.h"
#include "core/option_exts.h"
#include "core/string_exts.h"
#include "engine/content/content.h"
#include "engine/system/numbered_copies.h"
#include "engine/system/platform.h"
#include "engine/system/settings_store.h"
#include "game/save/default_house.h"

namespace Vozira::GamePlaySaving {
namespace {

constexpr int kCodeSaveFileVersion = 1;
constexpr std::string_view kAssetVersionKey = "SaveAssetFileVersion";
constexpr std::string_view kCodeVersionKey = "SaveCodeFileVersion";
constexpr std::string_view kVersionFile = "resources/SaveFileVersion.txt";
constexpr std::string_view kRejectedSuffix = ".rejected-";
/// How many copies set aside of a file are kept: the newest ones.
constexpr std::size_t kKeptCopies = 3;
constexpr std::array kSavePaths{kGlobalSavePath, kCharacterSelectionSavePath};

/// Files set aside together, under one number.
using FileSet = std::span<const DataPath>;

/// Files that could not be used, of which a copy is owed: it could not be made when they were set aside, and is made
/// before the game writes over them.
struct Aside {
  bool isOwed = false;
  FailureNotice notice;
};

/// What the running app knows of its files beyond what the disk holds.
struct Saving {
  /// The newest bytes of each file of the house that could not be written, by its path. The game goes on from them,
  /// and not from the older file on the disk, until they are written.
  std::map<std::string, std::string, std::less<>> unsaved;
  /// By the first path of each set.
  std::map<std::string, Aside, std::less<>> asides;
  /// Of each file that could not be written, by its path.
  std::map<std::string, FailureNotice, std::less<>> failures;
};

Saving& State() { return AppLocal<Saving>(); }

IFileSystem& files() { return Platform::Current().files(); }

const std::array<DataPath, 2>& HousePaths() {
  static const std::array<DataPath, 2> paths{kSavePaths[0], kSavePaths[1]};
  return paths;
}

DataPath Staged(const DataPath& path) { return path.WithSuffix(".new"); }

// The main file is staged first and renamed first, and that rename is the moment at which the house changes. So a
// staged tray file that stands alone belongs to the main file beside it, and any other staged file is unfinished.

bool IsHalfCommitted() {
  return files().Exists(Staged(kCharacterSelectionSavePath)) && !files().Exists(Staged(kGlobalSavePath));
}

void DiscardStaged() {
  for (const DataPath& path : {Staged(kCharacterSelectionSavePath), Staged(kGlobalSavePath)}) {
    if (files().Exists(path)) files().Remove(path);
  }
}

void SettleInterruptedCommit() {
  if (IsHalfCommitted()) files().Rename(Staged(kCharacterSelectionSavePath), kCharacterSelectionSavePath);
  DiscardStaged();
}

bool DoVersionsMatch(int required) {
  const SettingsStore& settings = SettingsStore::Current();
  return required == settings.GetInt(kAssetVersionKey) && settings.GetInt(kCodeVersionKey) == kCodeSaveFileVersion;
}

/// The disk may still hold the versions of an earlier house, when a write of the settings has failed since.
bool AreVersionsOnDisk(int required) {
  const SettingsStore& settings = SettingsStore::Current();
  return DoVersionsMatch(required) && settings.IsSaved(kAssetVersionKey) && settings.IsSaved(kCodeVersionKey);
}

bool StoreVersions(int required) {
  SettingsStore& settings = SettingsStore::Current();
  settings.SetInt(kAssetVersionKey, required);
  settings.SetInt(kCodeVersionKey, kCodeSaveFileVersion);
  return settings.Save();
}

Option<SaveFiles> ReadBothFiles() {
  // A disk that refuses to finish the commit still holds all of it.
  const DataPath tray = IsHalfCommitted() ? Staged(kCharacterSelectionSavePath) : kCharacterSelectionSavePath;
  // A folder in a file's place cannot be read.
  if (!files().Occupied(kGlobalSavePath) || !files().Occupied(tray)) {
    Log::Debug("GamePlaySaving: save does not exist, loading default save.");
    return None;
  }
  SaveFiles saved{SaveFile::ReadFromJson(files().Read(kGlobalSavePath), kGlobalSavePath),
                  SaveFile::ReadFromJson(files().Read(tray), tray.text())};
  Log::Debug("GamePlaySaving: files load successful.");
  return saved;
}

Option<SaveFiles> TryLoadSavedHouse() {
  if (!DoVersionsMatch(requiredAssetsSaveFileVersion())) {
    Log::Debug("GamePlaySaving: save file version mismatch, loading default save.");
    return None;
  }
  Log::Debug("GamePlaySaving: trying to load save files.");
  Option<SaveFiles> saved;
  if (!Log::Guard([&] { saved = ReadBothFiles(); })) {
    Log::Error("GamePlaySaving: Exception when loading save, loading default.");
  }
  return saved;
}

/// The house that the game could not save, which it goes on from.
Option<SaveFiles> TryLoadUnsavedHouse() {
  const Saving& state = State();
  const Option<std::string> main = Get(state.unsaved, std::string(kGlobalSavePath));
  const Option<std::string> tray = Get(state.unsaved, std::string(kCharacterSelectionSavePath));
  if (!main || !tray) return None;
  Option<SaveFiles> unsaved;
  Log::Guard([&] {
    unsaved = SaveFiles{SaveFile::ReadFromJson(*main, kGlobalSavePath),
                        SaveFile::ReadFromJson(*tray, kCharacterSelectionSavePath)};
  });
  if (unsaved) Log::Debug("GamePlaySaving: the house that could not be saved goes on from memory.");
  return unsaved;
}

/// Of the houses kept aside, the newest is of what lies in the files now, which no save has written over yet, or of
/// what was moved out of them; each older one is of a house that the game has saved over since.
NumberedCopies RejectedCopies() { return NumberedCopies(files(), kRejectedSuffix, kKeptCopies); }

bool IsKeptAs(const DataPath& path, int number) {
  try {
    return !files().Exists(path) || files().Read(path) == files().Read(RejectedCopies().Of(path, number));
  } catch (const FileError&) {
    return false;
  }
}

void RemoveIfItCan(const DataPath& path) {
  try {
    files().Remove(path);
  } catch (const FileError&) {
    // Half a copy that stays is no copy of the files, and the next copy takes a number above it.
  }
}

enum class Copying { Kept, Unreadable, Unwritable };

struct CopyResult {
  Copying outcome = Copying::Kept;
  std::string reason;
};

/// Copies the files under a number of their own, unless they are kept under one already. A copy leaves them to be
/// tried again at the next start, and the house under their names until a new one is whole on the disk.
/// Whether a copy of the files is kept under a number already. Throws FileError.
bool IsKept(FileSet paths) {
  return std::ranges::any_of(RejectedCopies().Numbers(paths), [&](int kept) {
    return std::ranges::all_of(paths, [&](const DataPath& path) { return IsKeptAs(path, kept); });
  });
}

/// Takes the files from their names, to a number of their own where no copy of them is kept: a move, which needs no
/// room on the disk and no reading of them. Throws FileError.
void TakeAway(FileSet paths) {
  const NumberedCopies copies = RejectedCopies();
  if (IsKept(paths)) {
    for (const DataPath& path : paths) files().Remove(path);
    return;
  }
  const int number = copies.Next(paths);
  for (const DataPath& path : paths) {
    if (files().Occupied(path)) files().Rename(path, copies.Of(path, number));
  }
  Log::Guard([&] { copies.ForgetOld(paths); });
}

CopyResult CopyAside(FileSet paths) {
  const NumberedCopies copies = RejectedCopies();
  std::vector<std::pair<DataPath, std::string>> contents;
  int number = 0;
  try {
    if (IsKept(paths)) return {};
    for (const DataPath& path : paths) {
      if (files().Occupied(path)) contents.emplace_back(path, files().Read(path));
    }
    number = copies.Next(paths);
  } catch (const FileError& error) {
    return {Copying::Unreadable, error.what()};
  }
  try {
    for (const auto& [path, bytes] : contents) files().Write(copies.Of(path, number), bytes);
  } catch (const FileError& error) {
    // Half a copy would only take room, and pass for a whole one.
    for (const auto& [path, bytes] : contents) RemoveIfItCan(copies.Of(path, number));
    return {Copying::Unwritable, error.what()};
  }
  // Older copies that stay do no harm.
  Log::Guard([&] { copies.ForgetOld(paths); });
  return {};
}

Aside& AsideOf(FileSet paths) { return State().asides[paths.front().text()]; }

void Owe(FileSet paths) {
  Aside& aside = AsideOf(paths);
  if (aside.isOwed) return;
  const CopyResult copied = CopyAside(paths);
  if (copied.outcome == Copying::Kept) return;
  aside.isOwed = true;
  if (copied.outcome == Copying::Unreadable) {
    Platform::Current().Tell(
        FormatText("The game cannot read a file of the saved house in {}. {}. It plays on without it, and once it "
                   "has saved, keeps the file as it is, under a new name.",
                   files().where(), copied.reason));
  }
  aside.notice.Failed(
      copied.outcome == Copying::Unreadable
          ? FormatText("GamePlaySaving: `{}` cannot be read to be kept aside, so it is moved aside as it is before the "
                       "game writes in its place: {}",
                       paths.front().text(), copied.reason)
          : FormatText("GamePlaySaving: `{}` cannot be kept aside for now, so it stays where it is until the game "
                       "writes over it: {}",
                       paths.front().text(), copied.reason));
}

/// Makes the copy that the files owe, if they owe one. Files that cannot be read for it, which may be sound and only
/// the disk or their rights wrong, are moved aside as they are. A copy that cannot be written is not waited for: the
/// new files are the newer house. Throws when files that cannot be read cannot be moved either.
void PayWhatIsOwed(FileSet paths) {
  Aside& aside = AsideOf(paths);
  if (!aside.isOwed) return;
  const CopyResult copied = CopyAside(paths);
  switch (copied.outcome) {
    case Copying::Kept: aside.isOwed = false; return aside.notice.Succeeded();
    case Copying::Unwritable:
      return aside.notice.Failed(
          FormatText("GamePlaySaving: no copy of `{}` can be kept aside, so the new one takes its place without: {}",
                     paths.front().text(), copied.reason));
    case Copying::Unreadable: try { TakeAway(paths);
      } catch (const FileError& error) {
        throw FileError("write over", paths.front().text(),
                        FormatText("it can neither be read to be kept aside first ({}) nor moved aside ({})",
                                   copied.reason, error.what()));
      }
      aside.isOwed = false;
      return aside.notice.Succeeded();
  }
  throw ExhaustiveMatchError(copied.outcome);
}

void Wrote(FileSet paths) {
  AsideOf(paths).isOwed = false;
  for (const DataPath& path : paths) State().unsaved.erase(path.text());
}

/// Replaces both files and stores the versions that they are of, or throws and leaves the house on the disk as it was.
void Commit(std::string_view main, std::string_view tray) {
  SettleInterruptedCommit();
  try {
    files().Write(Staged(kGlobalSavePath), main);
    files().Write(Staged(kCharacterSelectionSavePath), tray);
    PayWhatIsOwed(HousePaths());
    const int required = requiredAssetsSaveFileVersion();
    if (!AreVersionsOnDisk(required)) {
      // A house is used only under the versions that it was written with, so those go first. The files of other
      // versions must not pass for this house meanwhile: they go under a number, by a move where no copy of them
      // could be kept, so that nothing is lost if the versions cannot be stored.
      if (!DoVersionsMatch(required)) TakeAway(HousePaths());
      if (!StoreVersions(required)) throw FileError("write", SettingsStore::kFileName, "the versions of the house");
    }
  } catch (...) {
    try {
      DiscardStaged();
    } catch (const FileError&) {
      // They take room that the next try needs, and it removes them, or says why it cannot.
    }
    throw;
  }
  for (const char* path : kSavePaths) files().Rename(Staged(path), path);
}

Option<int> ParseVersion(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  int version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  if (error != std::errc() || end != text.data() + text.size()) return None;
  return version;
}

}  // namespace

int requiredAssetsSaveFileVersion() {
  const Option<std::string> text = Use<Content>().Read(kVersionFile);
  if (!text) {
    Log::Info("GamePlaySaving: file not found, using 0 version.");
    return 0;
  }
  const Option<int> version = ParseVersion(TrimSpaces(*text));
  if (!version) Log::Error("GamePlaySaving: SaveFileVersion is not a number. Text=`" + *text + "`");
  return version.GetOrElse(0);
}

namespace {

bool Store(std::string main, std::string tray) {
  Saving& state = State();
  try {
    Commit(main, tray);
  } catch (const std::exception& error) {
    state.unsaved[kGlobalSavePath] = std::move(main);
    state.unsaved[kCharacterSelectionSavePath] = std::move(tray);
    state.failures[kGlobalSavePath].Failed(
        FormatText("GamePlaySaving: the house could not be saved, so the game goes on with it as it is and saves it "
                   "again at the next chance: {}",
                   error.what()));
    Platform::Current().SetUnsaved(
        FormatText("The game cannot save the house in {}. {}.", files().where(), error.what()));
    return false;
  }
  Wrote(HousePaths());
  state.failures[kGlobalSavePath].Succeeded();
  Platform::Current().SetUnsaved(std::nullopt);
  Log::Debug("GamePlaySaving: files saved.");
  return true;
}

}  // namespace

bool Save(const SaveFiles& saveFiles) {
  Log::Debug("GamePlaySaving: trying to save files.");
  std::string main;
  std::string tray;
  if (!Log::Guard([&] {
        main = saveFiles.mainSave.WriteToJson();
        tray = saveFiles.characterSelection.WriteToJson();
      })) {
    return false;
  }
  return Store(std::move(main), std::move(tray));
}

bool SaveUnsaved() {
  const Saving& state = State();
  const Option<std::string> main = Get(state.unsaved, std::string(kGlobalSavePath));
  const Option<std::string> tray = Get(state.unsaved, std::string(kCharacterSelectionSavePath));
  return !main || !tray || Store(*main, *tray);
}

SaveFiles Load() {
  if (Option<SaveFiles> unsaved = TryLoadUnsavedHouse()) return std::move(*unsaved);
  Log::Guard(SettleInterruptedCommit);
  if (Option<SaveFiles> saved = TryLoadSavedHouse()) return std::move(*saved);
  SetAside();
  return LoadDefaultSaves();
}

SaveFiles LoadDefaultSaves() {
  const LogTimeScope scope("GamePlaySaving.LoadDefaultSavesAsync");
  return DefaultHouse::Read(Use<Content>()).ToSaveFiles();
}

void SetAside() { Owe(HousePaths()); }

void KeepRejected(const DataPath& path) { Owe(std::array{path}); }

bool WriteHouseFile(const DataPath& path, std::string_view bytes) {
  const std::array paths{path};
  Saving& state = State();
  try {
    PayWhatIsOwed(paths);
    files().Replace(path, bytes);
  } catch (const std::exception& error) {
    state.unsaved[path.text()] = bytes;
    state.failures[path.text()].Failed(FormatText(
        "GamePlaySaving: `{}` could not be written, so the game goes on with it as it is and writes it again at the "
        "next chance: {}",
        path.text(), error.what()));
    return false;
  }
  Wrote(paths);
  state.failures[path.text()].Succeeded();
  return true;
}

Option<std::string> ReadHouseFile(const DataPath& path) {
  if (Option<std::string> unsaved = Get(State().unsaved, path.text())) return unsaved;
  if (!files().Exists(path)) return None;
  return files().Read(path);
}

void Delete() {
  State() = {};
  Platform::Current().SetUnsaved(std::nullopt);
  DiscardStaged();
  for (const char* path : kSavePaths) files().Remove(path);
  files().Remove(kDrawingBoardPath);
  for (const char* path : {kGlobalSavePath, kCharacterSelectionSavePath, kDrawingBoardPath}) {
    for (const std::string& copy : files().List(FormatText("{}{}", path, kRejectedSuffix))) files().Remove(copy);
  }
  Log::Debug("GamePlaySaving: file cleaned.");
}

}  // namespace Vozira::GamePlaySaving
