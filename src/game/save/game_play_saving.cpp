#include "game/save/game_play_saving.h"

#include <charconv>

#include "core/log.h"
#include "core/log_time_scope.h"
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

IFileSystem& files() { return Platform::Current().files(); }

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

void Commit(std::string_view main, std::string_view tray) {
  SettleInterruptedCommit();
  files().Write(Staged(kGlobalSavePath), main);
  files().Write(Staged(kCharacterSelectionSavePath), tray);
  for (const char* path : kSavePaths) files().Rename(Staged(path), path);
}

bool StoreVersions() {
  SettingsStore& settings = SettingsStore::Current();
  settings.SetInt(kAssetVersionKey, requiredAssetsSaveFileVersion());
  settings.SetInt(kCodeVersionKey, kCodeSaveFileVersion);
  return settings.Save();
}

bool DoVersionsMatch() {
  const SettingsStore& settings = SettingsStore::Current();
  return requiredAssetsSaveFileVersion() == settings.GetInt(kAssetVersionKey) &&
         settings.GetInt(kCodeVersionKey) == kCodeSaveFileVersion;
}

Option<SaveFiles> ReadBothFiles() {
  // A disk that refuses to finish the commit still holds all of it.
  const DataPath tray = IsHalfCommitted() ? Staged(kCharacterSelectionSavePath) : kCharacterSelectionSavePath;
  if (!files().Exists(kGlobalSavePath) || !files().Exists(tray)) {
    Log::Debug("GamePlaySaving: save does not exist, loading default save.");
    return None;
  }
  SaveFiles saved{SaveFile::ReadFromJson(files().Read(kGlobalSavePath), kGlobalSavePath),
                  SaveFile::ReadFromJson(files().Read(tray), tray.text())};
  Log::Debug("GamePlaySaving: files load successful.");
  return saved;
}

Option<SaveFiles> TryLoadSavedHouse() {
  if (!DoVersionsMatch()) {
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

/// A copy leaves the file to be tried again at the next start. Moving it needs neither to read it nor room on the disk.
void CopyOrMove(const DataPath& from, const DataPath& to) {
  try {
    files().Write(to, files().Read(from));
  } catch (const FileError&) {
    files().Rename(from, to);
  }
}

void KeepUnderNewNumber() {
  const NumberedCopies copies = RejectedCopies();
  const std::array<DataPath, kSavePaths.size()> paths{kSavePaths[0], kSavePaths[1]};
  for (const int number : copies.Numbers(paths)) {
    if (std::ranges::all_of(paths, [&](const DataPath& path) { return IsKeptAs(path, number); })) return;
  }
  const int number = copies.Next(paths);
  for (const DataPath& path : paths) {
    if (files().Exists(path)) CopyOrMove(path, copies.Of(path, number));
  }
  copies.ForgetOld(paths);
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

void Save(const SaveFiles& saveFiles) {
  Log::Debug("GamePlaySaving: trying to save files.");
  Log::Guard([&] {
    Commit(saveFiles.mainSave.WriteToJson(), saveFiles.characterSelection.WriteToJson());
    if (StoreVersions()) Log::Debug("GamePlaySaving: files saved.");
  });
}

SaveFiles Load() {
  Log::Guard(SettleInterruptedCommit);
  if (Option<SaveFiles> saved = TryLoadSavedHouse()) return std::move(*saved);
  SetAside();
  return LoadDefaultSaves();
}

SaveFiles LoadDefaultSaves() {
  const LogTimeScope scope("GamePlaySaving.LoadDefaultSavesAsync");
  return DefaultHouse::Read(Use<Content>()).ToSaveFiles();
}

void SetAside() { Log::Guard(KeepUnderNewNumber); }

void KeepRejected(const DataPath& path) {
  Log::Guard([&] {
    const NumberedCopies copies = RejectedCopies();
    const std::array paths{path};
    files().Rename(path, copies.Of(path, copies.Next(paths)));
    copies.ForgetOld(paths);
  });
}

void Delete() {
  DiscardStaged();
  for (const char* path : kSavePaths) files().Remove(path);
  files().Remove(kDrawingBoardPath);
  for (const char* path : {kGlobalSavePath, kCharacterSelectionSavePath, kDrawingBoardPath}) {
    for (const std::string& copy : files().List(FormatText("{}{}", path, kRejectedSuffix))) files().Remove(copy);
  }
  Log::Debug("GamePlaySaving: file cleaned.");
}

}  // namespace Vozira::GamePlaySaving
