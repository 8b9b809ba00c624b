// The Tonight picture's module: its one exported function hands out its
// table. The texts and the layout it draws are the program's own functions.
#include "tonight_picture/tonight_picture_module.h"

QUORVALE_MODULE_ENTRY const ModuleTableHead* quorvale_tonight_picture_module() {
  static const TonightPictureModuleTable table{ModuleHeadFor<TonightPictureModuleTable>(), &PaintTonightPicture,
                                               &EncodeTonightPicture};
  return &table.head;
}
