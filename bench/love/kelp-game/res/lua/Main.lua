-- An empty game: every callback does nothing.
function Start() end
function Update(time, frame) end
function LateUpdate() end
function FixedUpdate() end
function GetScript(path) return require(path) end
function GetLanguage(id) return "" end
function PlaySound(name) end
