{
  "name": "Sinew/Outline/Skeleton",
  "renderQueue": 3000,
  "properties": {
    "_MainTex": {"type": "texture"},
    "_OutlineColor": {"type": "color", "default": [1, 0, 0, 1]},
    "_OutlineWidth": {"type": "float", "default": 6},
    "_ThresholdEnd": {"type": "float", "default": 0.25},
    "_StencilComp": {"type": "float", "default": 8},
    "_StencilRef": {"type": "float", "default": 0},
    "_StencilOp": {"type": "float", "default": 0}
  }
}
