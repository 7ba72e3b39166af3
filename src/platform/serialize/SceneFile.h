#pragma once
// Scene and template files: the module's entry points.
//
//   Fields:     SF_REGISTER(MyComponent, type) { type.Field("speed", &MyComponent::speed); }
//               SF_ENUM(Kind, A, B) and SF_RECORD(Info, r) { r.Field(...); } in headers
//               (kinds: FieldCodec.h; file layout: SceneDocument.h)
//   Save:       SceneWriter::WriteScene(scene), SceneWriter::WriteTemplate(root)
//   Load:       engine.scenes().SetBuildList(LoadBuildList()); LoadSceneAsync(index)
//               or SceneDocument::Load(path, kind) then Instantiate inside an activation batch
//   Clone:      sf::Instantiate(object or template, parent, position, rotation)  (Instantiate.h)
//   Check:      CheckSceneFile(path)  (platform/engine/SceneFileCheck.h)

#include <string>
#include <vector>

#include "platform/scene/SceneSource.h"
#include "platform/serialize/Instantiate.h"
#include "platform/serialize/SceneDocument.h"
#include "platform/serialize/SceneWriter.h"
#include "platform/serialize/Template.h"

namespace sf {

// A build-list source that reads and parses `path` (as given, or relative to the working folder)
// on the loading thread; a file that fails is reported by the load and leaves nothing behind.
SceneSource MakeSceneFileSource(std::string path);

// Reads the build list: {"format": "sawfly-build", "version": 1, "scenes": ["scenes/menu.json", ...]}
// with scene files relative to the asset folder; entry i has build index i and is named after its
// file ("menu"). Default path: build.json in the asset folder. Throws SceneFileError.
std::vector<BuildEntry> LoadBuildList(const std::string& path = {});

}  // namespace sf
