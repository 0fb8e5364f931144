// Reading an archive's catalogue, the worker's side of opening an archive.
#pragma once

#include "job.h"
#include "worker_facade.h"

#include <arcbridge/catalogue/CFileManger.h>

#include <string>

namespace gui {

// Detects the archive's format and reads its catalogue (with folder sizes) into catalogue,
// asking for the listing's password when the archive encrypts it. Failures go to the job;
// the catalogue's run flag (setRunState(false) from the window) stops the read.
void loadCatalogue(Job& job, WorkerFacade& facade, const std::wstring& archive, CFileManger& catalogue);

}  // namespace gui
