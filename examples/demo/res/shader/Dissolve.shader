{
  "name": "UI/Dissolve",
  "renderQueue": 3000,
  "properties": {
    "_MainTex": {"type": "texture"},
    "_NoiseTex": {"type": "texture"},
    "_DissolveThreshold": {"type": "float", "default": 0},
    "_DissolveRandom": {"type": "float", "default": 0},
    "_EdgeWidth": {"type": "float", "default": 0.06},
    "_EdgeColor": {"type": "color", "default": [1, 0.59, 0.16, 1]}
  }
}
