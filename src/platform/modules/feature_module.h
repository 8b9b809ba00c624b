// Feature modules: the parts of the program that need a large library of
// their own (the HTML reader of the terminal's help, the notifier, the
// terminal's screen) are shared objects of ours, loaded the first time the
// feature is used, so that a program that never uses a feature never maps its
// libraries.
//
// Each feature has one plain C++ header. Two things can stand behind it: the
// feature's own static library, which the tests and quorvale-cli link, or the
// feature's loader (a file *_loader.cpp), which the program links and which
// forwards every call to the module through the table of functions the
// module's entry returns.
//
// A module is looked for in two places only: beside the program (the build
// folder) and in the installed module folder (lib/quorvale beside bin/ under
// the prefix), both found from the program's own file. Never on a search
// path or in the working folder; and a module, or a folder holding one, that
// someone other than its owner could change (group or others may write it,
// or its owner is neither root, the user, nor the owner of the program file)
// is not loaded. A module that cannot be loaded leaves its feature saying so;
// the program goes on. A module stays loaded until the program ends, unless
// it is one the program lets go of whenever it is at rest (ReleasableModule).
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "quorvale_version.h"

// What every module's table of functions starts with, so that a module of
// another release or another shape of table is refused instead of called.
struct ModuleTableHead {
  std::uint32_t size = 0;         // sizeof the table the module was built with
  const char* release = nullptr;  // kQuorvaleVersionText the module was built with
};

// The head of a table of type Table made by this build.
template <class Table>
constexpr ModuleTableHead ModuleHeadFor() {
  return {static_cast<std::uint32_t>(sizeof(Table)), kQuorvaleVersionText};
}

// The folder where the installed program looks for its modules: the
// installed module folder relative to the program's folder.
std::filesystem::path InstalledModuleFolder(const std::filesystem::path& programFolder);

// Loads the module file `fileName` ("quorvale-html.so") from beside the
// program, else from the installed module folder, and returns what its entry
// function `entry` returns; nullptr, with `problem` saying why in one line,
// when there is no such file, it may not be loaded, or it cannot be.
const ModuleTableHead* OpenModule(const char* fileName, const char* entry, std::string& problem);

// The same for the module at `path` exactly. With `handle`, the loaded
// module's handle is put there, for dlclose.
const ModuleTableHead* OpenModuleFile(const std::filesystem::path& path, const char* entry,
                                      std::string& problem, void** handle = nullptr);

// Empty when the file at `path` and its folder may be loaded; else why not.
std::string ModuleFileProblem(const std::filesystem::path& path);

// A module's table once it is checked: its size and release are this build's.
template <class Table>
const Table* CheckedTable(const ModuleTableHead* head, const char* fileName, std::string& problem) {
  if (head == nullptr) return nullptr;
  const ModuleTableHead expected = ModuleHeadFor<Table>();
  if (head->size != expected.size || head->release == nullptr ||
      std::strcmp(head->release, expected.release) != 0) {
    problem = std::string(fileName) + " belongs to another build of Quorvale (" +
              (head->release != nullptr ? head->release : "no release") + ")";
    return nullptr;
  }
  // Every table's first member is its head.
  return reinterpret_cast<const Table*>(head);
}

// A feature's module, loaded on the first call and kept: its table, or why
// there is none. One per feature, for the feature's loader.
template <class Table>
struct LoadedModule {
  const Table* table = nullptr;
  std::string problem;
};

template <class Table>
const LoadedModule<Table>& ModuleOnFirstUse(const char* fileName, const char* entry) {
  static const LoadedModule<Table> loaded = [&] {
    LoadedModule<Table> result;
    result.table = CheckedTable<Table>(OpenModule(fileName, entry, result.problem), fileName, result.problem);
    return result;
  }();
  return loaded;
}

// A module the program lets go of whenever it is at rest and loads again when
// it is next used: for a large library needed now and then (the sky's, once
// a day), whose pages would otherwise stay in memory between uses. Made once
// per feature, by its loader, as a static object that lives as long as the
// program.
class ReleasableModule {
 public:
  ReleasableModule(const char* fileName, const char* entry) : fileName_(fileName), entry_(entry) {}
  ReleasableModule(const ReleasableModule&) = delete;
  ReleasableModule& operator=(const ReleasableModule&) = delete;

  // The module's table, loaded when it is not; nullptr when it cannot be
  // (Problem() says why), and not tried again until the next rest.
  template <class Table>
  const Table* Acquire() {
    if (head_ == nullptr && !failed_) Load();
    if (head_ != nullptr && table_ == nullptr) {
      table_ = CheckedTable<Table>(head_, fileName_, problem_);
      failed_ = table_ == nullptr;
    }
    return static_cast<const Table*>(table_);
  }
  const std::string& Problem() const { return problem_; }
  // Unloads the module (its table is gone with it); the next Acquire loads it anew.
  void Release();
  bool Loaded() const { return handle_ != nullptr; }

 private:
  void Load();

  const char* fileName_;
  const char* entry_;
  void* handle_ = nullptr;
  const ModuleTableHead* head_ = nullptr;
  const void* table_ = nullptr;
  bool failed_ = false;
  std::string problem_;
};

// Lets go of every ReleasableModule that is loaded, and forgets their
// failures: the program is at rest. The message loop calls it before it
// waits. True when one was loaded.
bool ReleaseModulesAtRest();

// Marks a module's entry function: the one name the module exports.
#define QUORVALE_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
