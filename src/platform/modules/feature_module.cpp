/*
 * Finds, vets and loads feature modules as shared objects. OpenModuleFound looks beside the
 * program and then in the installed module folder, and the first place holding the file decides.
 * OpenModuleFile runs the ownership and permission checks of ModuleFileProblem before dlopen, then
 * calls the entry function for the table head. A ReleasableModule adds itself to one static list
 * on its first Load, so ReleaseModulesAtRest can close and reset every one, and the next Acquire
 * loads it anew.
 */
#include "platform/modules/feature_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/files/program_folder.h"

namespace {

// The owners a module may have: root, the user, and whoever owns the program
// file itself (who could change the program as well).
bool TrustedOwner(uid_t owner) {
  // Root and the effective user pass without a stat; any other owner must match the owner of the
  // running program file, read through /proc/self/exe, and a failed stat refuses.
  if (owner == 0 || owner == geteuid()) return true;
  struct stat program {};
  return stat("/proc/self/exe", &program) == 0 && program.st_uid == owner;
}

// Empty when `path` is of a trusted owner and only its owner may write it.
std::string ChangeableBy(const std::filesystem::path& path, const char* what) {
  struct stat info {};
  // A failed stat is itself a problem, carrying errno's message, so the module is not loaded.
  if (stat(path.c_str(), &info) != 0) return path.string() + ": " + std::generic_category().message(errno);
  if (!TrustedOwner(info.st_uid)) return std::string(what) + " " + path.string() + " belongs to another user";
  // Only the group and other write bits count; the owner may write, since TrustedOwner has already
  // passed it.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return std::string(what) + " " + path.string() + " may be changed by other users";
  }
  return {};
}

}  // namespace

std::filesystem::path InstalledModuleFolder(const std::filesystem::path& programFolder) {
  // Set by the build from the installation's bin and lib folders.
  return (programFolder / QUORVALE_MODULE_FOLDER_FROM_PROGRAM).lexically_normal();
}

std::string ModuleFileProblem(const std::filesystem::path& path) {
  std::error_code error;
  // canonical resolves links, so the checks below apply to the real file and its real folder; a
  // missing file ends here with the error's message.
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) return path.string() + ": " + error.message();
  if (!std::filesystem::is_regular_file(real, error)) return real.string() + " is not a file";
  // The folder is checked first and the module only when the folder passes, so one problem is
  // reported, with ": not loaded" added.
  std::string problem = ChangeableBy(real.parent_path(), "the folder");
  if (problem.empty()) problem = ChangeableBy(real, "the module");
  return problem.empty() ? problem : problem + ": not loaded";
}

const ModuleTableHead* OpenModuleFile(const std::filesystem::path& path, const char* entry,
                                      std::string& problem, void** handle) {
  problem = ModuleFileProblem(path);
  if (!problem.empty()) return nullptr;
  // RTLD_NOW resolves every symbol at load time, so an unresolved one fails here with dlerror's
  // text rather than at a later call.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    problem = why != nullptr ? why : path.string() + " cannot be loaded";
    return nullptr;
  }
  using Entry = const ModuleTableHead* (*)();
  const auto function = reinterpret_cast<Entry>(dlsym(module, entry));
  if (function == nullptr) {
    problem = path.string() + " has no entry " + entry;
    dlclose(module);
    return nullptr;
  }
  // The handle is given out only once the entry is found. Without a handle (OpenModule) the module
  // stays open for the program's life.
  if (handle != nullptr) *handle = module;
  // The head is returned unchecked; CheckedTable compares its size and release with this build's.
  return function();
}

namespace {

// The releasable modules that have been loaded at least once.
std::vector<ReleasableModule*>& Releasable() {
  static std::vector<ReleasableModule*> modules;
  return modules;
}

const ModuleTableHead* OpenModuleFound(const char* fileName, const char* entry, std::string& problem,
                                       void** handle) {
  const std::filesystem::path folder = ProgramFolder();
  if (folder.empty()) {
    problem = std::string("the program's folder cannot be told, so ") + fileName + " cannot be found";
    return nullptr;
  }
  const std::filesystem::path installed = InstalledModuleFolder(folder);
  // Existence alone chooses the place: a file found beside the program that then fails its checks
  // is reported, and the installed folder is not tried.
  for (const std::filesystem::path& place : {folder, installed}) {
    std::error_code error;
    if (std::filesystem::exists(place / fileName, error)) {
      return OpenModuleFile(place / fileName, entry, problem, handle);
    }
  }
  problem = std::string(fileName) + " is neither in " + folder.string() + " nor in " + installed.string();
  return nullptr;
}

}  // namespace

const ModuleTableHead* OpenModule(const char* fileName, const char* entry, std::string& problem) {
  return OpenModuleFound(fileName, entry, problem, nullptr);
}

void ReleasableModule::Load() {
  // failed_ keeps Acquire from retrying until Release clears it.
  head_ = OpenModuleFound(fileName_, entry_, problem_, &handle_);
  failed_ = head_ == nullptr;
  std::vector<ReleasableModule*>& modules = Releasable();
  // The find keeps each module in the list once, however often it is loaded.
  if (std::find(modules.begin(), modules.end(), this) == modules.end()) modules.push_back(this);
}

void ReleasableModule::Release() {
  // Clearing failed_ lets a module that failed before rest be tried again on its next use.
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
  head_ = nullptr;
  table_ = nullptr;
  failed_ = false;
}

bool ReleaseModulesAtRest() {
  bool released = false;
  for (ReleasableModule* module : Releasable()) {
    // Loaded is read before Release clears the handle; once released is true the || skips it, but
    // Release still runs for every module.
    released = released || module->Loaded();
    module->Release();
  }
  return released;
}
