// The house on disk: two files that change together or not at all, and the versions that they were written with.
#pragma once

#include "engine/system/file_system.h"
#include "game/save/save_file.h"

namespace Vozira::GamePlaySaving {

inline constexpr const char* kGlobalSavePath = "Save_Global.dat";
inline constexpr const char* kCharacterSelectionSavePath = "Save_CharacterSelection.dat";
/// The picture on the drawing board, which belongs to the house.
inline constexpr const char* kDrawingBoardPath = "DrawingBoard.png";

/// The data version of this build. Raising it gives every child the default house.
int requiredAssetsSaveFileVersion();

/// A failure is logged. After one, or after a kill, `Load` gives the whole previous house or the whole new one.
void Save(const SaveFiles& saveFiles);

/// The saved house if it can be used, and else the default one, once the files have been set aside. Throws only when
/// the default house does.
SaveFiles Load();
SaveFiles LoadDefaultSaves();

/// Keeps the present files as "<name>.rejected-<number>", out of reach of the next save, under a number above those of
/// the copies before; of those, only the newest few are kept. A failure is logged.
void SetAside();

/// Moves a file of the house that could not be used, such as the drawing board's picture, to a new
/// "<name>.rejected-<number>", before a save writes over it, keeping the newest few of such copies. A failure is
/// logged.
void KeepRejected(const DataPath& path);

/// Removes the files, the drawing board's picture, and what was set aside of them. Throws FileError.
void Delete();

}  // namespace Vozira::GamePlaySaving
