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

/// A failure is logged, once for as long as the saves fail in the same way. After one, or after a kill, `Load` gives
/// the whole previous house or the whole new one: in this run the new one, which the game keeps until a save writes it,
/// and at the next start what is on the disk. True when the house is on the disk.
bool Save(const SaveFiles& saveFiles);
/// Tries again to write the house that a save of this run could not write, if there is one, as a close does where no
/// house is open to be saved. True when nothing is left unsaved.
bool SaveUnsaved();

/// The house that a save of this run could not write, else the saved house if it can be used, and else the default
/// one, once the files have been set aside. Throws only when the default house does.
SaveFiles Load();
SaveFiles LoadDefaultSaves();

/// Keeps a copy of the present files as "<name>.rejected-<number>", out of reach of the next save, under a number
/// above those of the copies before; of those, only the newest few are kept. The files stay where they are. A copy that
/// cannot be made now is made before the game writes over them, and while they cannot even be read, it does not write
/// over them. A failure is logged.
void SetAside();

/// As SetAside, for a file of the house that could not be used, such as the drawing board's picture.
void KeepRejected(const DataPath& path);

/// Replaces a file of the house beside the save, such as the drawing board's picture, in one step, once a copy that it
/// owes is kept. What cannot be written is kept for the rest of the run, and `ReadHouseFile` gives it. A failure is
/// logged as a save's is. True when the bytes are on the disk.
bool WriteHouseFile(const DataPath& path, std::string_view bytes);
/// What the game last gave `WriteHouseFile` in this run and could not write, else what the disk holds, if anything.
/// Throws FileError.
Option<std::string> ReadHouseFile(const DataPath& path);

/// Removes the files, the drawing board's picture, and what was set aside of them, and forgets what could not be
/// written of them. Throws FileError.
void Delete();

}  // namespace Vozira::GamePlaySaving
