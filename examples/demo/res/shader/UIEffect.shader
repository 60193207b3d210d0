{
  "name": "UI/UIEffect",
  "renderQueue": 3000,
  "properties": {
    "_MainTex": {"type": "texture"},
    "_Color": {"type": "color", "default": [1, 1, 1, 1]},
    "_TonePower": {"type": "float", "default": 1},
    "_StencilComp": {"type": "float", "default": 8},
    "_StencilRef": {"type": "float", "default": 0},
    "_StencilOp": {"type": "float", "default": 0},
    "_StencilReadMask": {"type": "float", "default": 255},
    "_StencilWriteMask": {"type": "float", "default": 255},
    "_ColorMask": {"type": "float", "default": 15}
  }
}
